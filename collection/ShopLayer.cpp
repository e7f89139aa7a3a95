/*
 * Builds the shop screen and handles its presses. The init sets the top bar and, for some kinds, a
 * pack offer in place, then loads the layout, which is drawn between the background and the bar,
 * and fills in its decorations and labels. A finished touch goes through menuCall_func to
 * buttonEvent, which picks the action by the button's name: scroll the row, hand a pack number to
 * the profile, or pay diamonds in buyPriced. Results of a purchase are told through UITip. Methods
 * that reach into the layout need root_, so effects runs after initf has set it.
 */
#include "collection/ShopLayer.h"

#include "app/CommonUseAction.h"
#include "app/GameSound.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "collection/CollectionHooks.h"
#include "collection/PackageLayer.h"
#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"

#include <climits>
#include <cstdint>
#include <iterator>

using engine::ui::UiHelper;

namespace {

constexpr const char* kLayoutFile = "ShopLayerUI_1.json";
// The item layout is added at 1, so the bar draws over it and the offer over both.
constexpr int kTopBarZ = 2;
constexpr int kOfferZ = 5;
constexpr float kScrollTime = 0.1f;

// The top bar's tag by kind 0 to 5.
constexpr int kTopBarTags[6] = {113, 114, 1155, 1166, 1177, 1188};

// The items of the row and their rotating decorations.
constexpr int kItems[12][2] = {{68, 124}, {77, 125},  {83, 126},  {86, 127},  {89, 128},   {92, 129},
                               {95, 130}, {98, 131},  {105, 132}, {111, 133}, {462, 485}, {487, 510}};

// The goods labels of the two pack items: diamonds, life relays, shields,
// pet helpers, coins, lives.
constexpr int kChaozhiGoods[6] = {100, 2, 2, 1, 2500, 5};
// These figures are for display: a press passes the pack number to the profile, not these amounts.
constexpr int kHaohuaGoods[6] = {300, 5, 10, 5, 8888, 10};

// Ties the start of a button's name to the number given to GamedataUI::Gift.
struct PackItem {
    const char* button;
    int pack;
};
// The pack items granted at once (the chaozhi item is tested first, the youya
// item only while pet 5 is locked).
constexpr PackItem kDiamondPacks[4] = {{"Button_Shop_buydiamond1", 1},
                                       {"Button_Shop_buydiamond2", 2},
                                       {"Button_Shop_buydiamond3", 3},
                                       {"Button_Shop_buydiamond4", 4}};
constexpr int kPackChaozhi = 7;
constexpr int kPackHaohua = 8;
constexpr int kPackVip = 6;
constexpr int kPackYouya = 5;
constexpr int kYouyaPet = 5;
// Tip numbers share one range with the tip field of kPricedItems; tipText holds the words for
// both.
constexpr int kTipShort = 9;
constexpr int kTipYouyaOwned = 10;

// Searching backwards from position 0 can match at the start alone, so this is a prefix test that
// does not scan the rest of the name.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A bought amount on a damaged huge balance stays at the largest int.
int addClamped(int a, int b) {
    // The sum is taken in 64 bits because an int would overflow before it could be compared:
    // 2147483000 + 5000 gives 2147488000, which is cut to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// A null node or one of another type is skipped, so callers can pass the result of a lookup
// unchecked.
void setNumber(engine::Node* node, int value) {
    if (auto* label = dynamic_cast<engine::ui::AtlasLabel*>(node)) label->setString(std::to_string(value));
}

// Searches step by step, item, holder, slot, label, because the label has the same name in each of
// the six slots. A missing holder is logged; a missing slot just keeps the rest going.
void fillGoods(engine::Node* root, const char* item, const char* holder, const int (&goods)[6]) {
    engine::Node* button = root ? UiHelper::findWidgetByName(root, item) : nullptr;
    engine::Node* box = button ? UiHelper::findWidgetByName(button, holder) : nullptr;
    if (!box) {
        engine::log("ShopLayer: %s has no %s under %s", kLayoutFile, holder, item);
        return;
    }
    for (int i = 0; i < 6; ++i) {
        engine::Node* slot = UiHelper::findWidgetByName(box, "Image_85_" + std::to_string(i));
        setNumber(slot ? UiHelper::findWidgetByName(slot, "AtlasLabel_87") : nullptr, goods[i]);
    }
}

} // namespace

// Button, price, lives or coins, amount, tip. The tip texts repeat the numbers, so a change here
// needs one in tipText: the first row takes 20 diamonds for 10 lives and tip 1 says the same.
const ShopLayer::PricedItem ShopLayer::kPricedItems[4] = {
    {"Button_Shop_buylife1", 20, true, 10, 1},
    {"Button_Shop_buylife2", 90, true, 50, 2},
    {"Button_Shop_buycoin1", 15, false, 5000, 3},
    {"Button_Shop_coin2", 130, false, 50000, 4},
};

const char* ShopLayer::tipText(int tip) {
    switch (tip) {
    case 1: return "花费20钻石购买10体力成功";
    case 2: return "花费90钻石购买50体力成功";
    case 3: return "花费15钻石购买5000金币成功";
    case 4: return "花费130钻石购买50000金币成功";
    case 9: return "您的钻石不足！";
    case 10: return "您已经拥有优雅花仙了哦！";
    default: return nullptr;
    }
}

// Kinds 6 to 11 fold onto 0 to 5: kind 8 becomes 2 and gives tag 1155. A kind outside 0 to 11 is
// logged and gets tag 113.
int ShopLayer::topBarTag(int shopFrom) {
    const int from = shopFrom >= 6 && shopFrom <= 11 ? shopFrom - 6 : shopFrom;
    if (from < 0 || from > 5) {
        engine::log("ShopLayer: kind %d names no screen; its bar leads to the pre-run screen", shopFrom);
        return kTopBarTags[0];
    }
    return kTopBarTags[from];
}

ShopLayer* ShopLayer::createLayer(int shopFrom) { return BasicLayer::createLayer<ShopLayer>(shopFrom); }

bool ShopLayer::init(int shopFrom) {
    if (!BasicLayer::init()) return false;
    shopFrom_ = shopFrom;
    // The bar is optional: without one the shop still opens.
    if (engine::Node* bar = CollectionHooks::topLight("ShopLayer")) addChild(bar, kTopBarZ, topBarTag(shopFrom));
    if (shopFrom >= 6 && shopFrom <= 11) shopaddtag();
    return initf(shopFrom);
}

// Which offer is shown depends on the online flag at this moment; it is not changed if the flag
// changes later.
void ShopLayer::shopaddtag() {
    const int kind = HTTPManager::getInstance()->online ? 10 : 1;
    if (PackageLayer* offer = PackageLayer::createLayer(kind)) addChild(offer, kOfferZ, TagOffer);
}

bool ShopLayer::initf(int) {
    // The string argument selects the base class's initf, which the one declared here would hide
    // without the using declaration in the class.
    root_ = BasicLayer::initf(kLayoutFile);
    if (!root_) return false;
    addEventForChildren(root_, "Button_");
    const engine::Vec2 p = root_->getPosition();
    const engine::Size s = root_->getContentSize();
    const float height = engine::Director::instance().getVisibleSize().height;
    root_->setAnchorPoint({0.5f, 0.5f});
    // The anchor moves to the centre, so half the size is added to keep the picture in place,
    // taking the old position as its lower left corner. The last term centres the 480 high layout:
    // a visible height of 640 lifts it by 80.
    root_->setPosition(p.x + s.width / 2, p.y + s.height / 2 + (height - 480) / 2);
    root_->setTouchEnabled(false);
    addChild(root_, 1, TagRoot);
    if (engine::ui::ScrollView* row = getScrollView()) row->setClippingEnabled(true);
    if (engine::Node* arrows = root_->getChildByTag(TagArrows)) {
        CommonUseAction::jiantoueffect(arrows->getChildByTag(66), arrows->getChildByTag(67));
    }
    scheduleUpdate();
    effects();
    return true;
}

// Null before the layout is loaded or when the tagged child is not a scroll view; callers test for
// it.
engine::ui::ScrollView* ShopLayer::getScrollView() const {
    return root_ ? dynamic_cast<engine::ui::ScrollView*>(root_->getChildByTag(TagScroll)) : nullptr;
}

void ShopLayer::update(float) {}

void ShopLayer::effects() {
    engine::ui::ScrollView* row = getScrollView();
    if (!row) {
        engine::log("ShopLayer: %s has no item row (tag %d)", kLayoutFile, TagScroll);
        return;
    }
    // The first number is the item in the row, the second its decoration under that item, such as
    // 124 under 68.
    for (const auto& item : kItems) {
        engine::Node* node = row->getChildByTag(item[0]);
        CommonUseAction::Rotateeffect(node ? node->getChildByTag(item[1]) : nullptr, true);
    }
    if (engine::Node* youya = row->getChildByTag(TagYouyaItem)) {
        if (engine::Armature* pet = engine::Armature::create("pikaqiudaiji")) {
            pet->getAnimation()->play("yezi");
            pet->setScale(1.5f);
            pet->setPosition(200, 220);
            youya->addChild(pet, 1, TagYouyaPet);
        } else {
            engine::log("ShopLayer: the animation pikaqiudaiji is not loaded");
        }
        // The picture goes to 2 so that it stays in front of the pet, which was added at 1.
        if (engine::Node* picture = UiHelper::findWidgetByName(youya, "Image_youyaya")) picture->setLocalZOrder(2);
    }
    fillGoods(root_, "Button_Shop_buychaozhi", "Image_64", kChaozhiGoods);
    fillGoods(root_, "Button_Shop_buyhaohua", "Image_64_0", kHaohuaGoods);
    engine::Node* third = UiHelper::findWidgetByName(root_, "Button_Shop_buydiamond3");
    engine::Node* fourth = UiHelper::findWidgetByName(root_, "Button_Shop_buydiamond4");
    setNumber(third ? UiHelper::findWidgetByName(third, "AtlasLabel_82") : nullptr, 255);
    setNumber(fourth ? UiHelper::findWidgetByName(fourth, "AtlasLabel_83") : nullptr, 400);
}

void ShopLayer::menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget || type != engine::ui::TouchEventType::Ended) return;
    // Holds a reference until the handler returns, so the layer outlives the call even if
    // something it triggers removes the shop.
    engine::RefPtr<ShopLayer> keep(this);
    buttonEvent(widget, widget->getName(), false);
}

// The click sound plays whatever the name is. The tests are separate ifs, but no name in them is
// the start of another, so one press sets off at most one action.
void ShopLayer::buttonEvent(engine::ui::Widget* /*sender*/, const std::string& name, bool /*flag*/) {
    GameSound::getInstance()->PlayEffect("ui_clickbutton.mp3", false);
    GamedataUI* profile = GamedataUI::getInstance();
    engine::ui::ScrollView* row = getScrollView();
    if (startsWith(name, "Button_shop_left") && row) row->scrollToLeft(kScrollTime, false);
    if (startsWith(name, "Button_shop_right") && row) row->scrollToRight(kScrollTime, false);
    if (startsWith(name, "Button_Shop_buychaozhi")) profile->Gift(kPackChaozhi);
    for (const PricedItem& item : kPricedItems) {
        if (startsWith(name, item.button)) buyPriced(item);
    }
    for (const PackItem& item : kDiamondPacks) {
        if (startsWith(name, item.button)) profile->Gift(item.pack);
    }
    if (startsWith(name, "Button_Shop_buyhaohua")) profile->Gift(kPackHaohua);
    if (startsWith(name, "Button_Shop_buyvip")) profile->Gift(kPackVip);
    if (startsWith(name, "Button_Shop_buyyouya")) {
        // A true lock means the pet is not owned yet, so the pack is granted; otherwise the player
        // just gets the tip.
        if (profile->getPetLock(kYouyaPet)) profile->Gift(kPackYouya);
        else UITip(kTipYouyaOwned);
    }
}

void ShopLayer::buyPriced(const PricedItem& item) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int diamonds = profile->getDiamondNum();
    // Takes the balance from before the payment, whether or not the purchase goes through.
    profile->shownDiamonds = diamonds;
    // An exact balance is enough: 20 diamonds buy the 20 diamond item and leave 0. On a shortage
    // nothing in the balances changes.
    if (diamonds < item.price) {
        UITip(kTipShort);
        if (engine::ui::ScrollView* row = getScrollView()) row->scrollToRight(kScrollTime, false);
        GameSound::getInstance()->PlayEffect("ui_buy_faile.ogg", false);
        return;
    }
    // The check above keeps this from going below zero. With 130 diamonds and 7 lives, the 90
    // diamond item leaves 40 diamonds and 57 lives.
    profile->setDiamondNum(diamonds - item.price);
    if (item.lives) profile->setLifeNum(addClamped(profile->getLifeNum(), item.goods));
    else profile->setCoinNum(addClamped(profile->getCoinNum(), item.goods));
    GameSound::getInstance()->PlayEffect("ui_buy_success.mp3", false);
    UITip(item.tip);
}

void ShopLayer::UITip(int tip) {
    engine::Node* picture = root_ ? UiHelper::findWidgetByName(root_, "Image_Tip") : nullptr;
    // Without the picture no tip can be shown, so lastTip_ keeps its earlier value.
    if (!picture) return;
    lastTip_ = tip;
    // A number without a text leaves the label's words as they are, but the picture is still
    // animated.
    if (const char* text = tipText(tip)) {
        if (auto* label = dynamic_cast<engine::ui::Label*>(UiHelper::findWidgetByName(picture, "Label_Tip"))) {
            label->setString(text);
        }
    }
    CommonUseAction::UITishi(picture);
}
