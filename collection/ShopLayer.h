#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine::ui {
class ScrollView;
}

// The shop (hub view 4): the top bar over a scrolling row of items. Four
// items sell lives and coins for diamonds; the others grant their pack at
// once when pressed. The kind (ShopFrom) says where the player came from: it
// picks the tag of the shop's top bar, whose Return leads back by it; the
// kinds of the top bar's add buttons (6 to 11) first put a pack offer over
// the shop.
class ShopLayer : public BasicLayer {
public:
    static constexpr int TagRoot = 201;
    static constexpr int TagScroll = 32;
    static constexpr int TagArrows = 14;
    static constexpr int TagOffer = 200;
    static constexpr int TagYouyaItem = 462;
    static constexpr int TagYouyaPet = 105;

    // One diamond-priced item.
    struct PricedItem {
        const char* button;
        int price;
        bool lives;
        int goods;
        int tip;
    };
    static const PricedItem kPricedItems[4];
    // The tips by number (1-4 the purchases, 9 short of diamonds, 10 pet 5 owned).
    static const char* tipText(int tip);
    // The top bar's tag for a kind; kinds 6 to 11 as kind - 6.
    static int topBarTag(int shopFrom);

    // Null when the initialisation fails (the layout cannot be loaded).
    static ShopLayer* createLayer(int shopFrom);
    bool init(int shopFrom);
    std::string getClassName() const override { return "ShopLayer"; }
    void update(float dt) override;

    void shopaddtag();
    bool initf(int);
    void effects();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    void UITip(int tip);

    int getShopFrom() const { return shopFrom_; }
    engine::ui::Widget* getRoot() const { return root_; }
    engine::ui::ScrollView* getScrollView() const;
    // The last tip shown, 0 before any.
    int getLastTip() const { return lastTip_; }

private:
    using BasicLayer::initf;

    void buyPriced(const PricedItem& item);

    int shopFrom_ = 0;
    int lastTip_ = 0;
    engine::ui::Widget* root_ = nullptr;
};
