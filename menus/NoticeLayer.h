#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The announcement offer of the start-up chain, on one of its two pages:
// page 1 grants pet 5, page 2 the VIP month card with pet 3. Each grant button
// grants on every press and leaves the page open; "Button_NO" slides the page
// away and leads on (page 1 to page 2, page 2 to the rest of the chain).
class NoticeLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 200;
    static constexpr int kShadeTag = 1;
    // Layout tags: the holder of page 1's pet animation, the button that
    // scales on its own sizes.
    static constexpr int kPetHolderTag = 6;
    static constexpr int kPetTag = 105;
    static constexpr int kWideButtonTag = 15;
    static constexpr int kGlowTag = 100;
    // The packs the pages grant.
    static constexpr int kPetPack = 5;
    static constexpr int kVipPack = 6;

    // Null when the layout cannot be loaded.
    static NoticeLayer* createLayer(int page);
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init(int page);
    std::string getClassName() const override { return "NoticeLayer"; }
    bool initf(float);
    void onEnter() override;
    void onExit() override;
    // Every touch that begins is swallowed.
    bool onTouchBegan(engine::Touch* touch);
    // The page's glow, pet and picture.
    void reload();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The page's follow-up, then the close.
    void nexscene(int page);
    void update(float dt) override;

    int getPage() const { return page_; }
    engine::ui::Widget* getLayout() const;
    bool isClosing() const { return closing_; }

private:
    int page_ = -1;
    // Set by the first "Button_NO": a second press while the page slides away
    // must not open a second page or run the chain twice.
    bool closing_ = false;
};
