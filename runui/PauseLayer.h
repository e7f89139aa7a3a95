#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// The dialog of a paused run, on the HUD (z-order 4, tag 4): go on through
// the countdown, leave the run after a confirmation, or look at a gift pack.
// Its own animations run while the run stands still.
class PauseLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    static constexpr int TagExit = 17;
    static constexpr int TagPackage = 200;

    // Null when the layout cannot be loaded.
    static PauseLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "PauseLayer"; }
    void onEnter() override;
    void onExit() override;
    // Every touch that reaches the dialog stays with it.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // The gift button's star, light and glow, animated for the dialog's life.
    void GiftButtonEffects();
    // The star's next random place on the gift button.
    void starPSchange(engine::Sprite* star);

    // Continue was pressed: the dialog is on its way out.
    bool isLeaving() const { return leaving; }

private:
    bool leaving = false;
};
