#pragma once

#include "app/BasicLayer.h"
#include "engine/input/KeypadDispatcher.h"

#include <string>

// The title screen (hub view 7): the animated backdrop, the logo, falling
// snow, the adventure, competition and VIP pack buttons and the side menu.
// Its first build of a process also runs the login streak and the first login
// of the day and, one second later, the start-up pop-up chain (TitleChain);
// while the chain will show a dialog, the touch shield covers the hub until
// that dialog is up.
class TitleLayer : public BasicLayer {
public:
    static constexpr int kRootTag = 447;
    static constexpr int kSideMenuTag = 100;
    static constexpr int kSideMenuZ = 2;
    static constexpr int kBackdropTag = 5;
    static constexpr int kAdventureLabelTag = 6;
    static constexpr int kMatchLabelTag = 7;
    static constexpr int kVipButtonTag = 17;
    static constexpr int kVipCaptionTag = 100;
    static constexpr int kLogoTag = 3838;
    static constexpr int kDialogZ = 5;
    static constexpr int kMatchNoticeTag = 1122;
    static constexpr int kNoMatchTag = 1121;
    static constexpr int kVipOfferTag = 8808;
    static constexpr int kVipOfferKind = 50;

    // Null when the initialisation fails.
    static TitleLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "TitleLayer"; }

    // The layout, its decoration and the key listener; false without the layout.
    bool initf(float);
    void effect();
    // The delayed start of the chain on the first build, the competition lock and the logo.
    void Reload();
    // The logo's second animation.
    void logodonghua(float);
    // 1 the level map, 2 the competition screen (each replacing the title), 4 the chain.
    void nextScene(int way);

    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // A press; the title's own listener takes the release.
    void onKeyPressed(engine::KeyCode key) override;

    // The competition button's lock picture.
    engine::Node* matchLock() const;

private:
    // Back asks the activity to quit; the menu key does nothing (it would pause
    // the engine with nothing to resume it). Nothing while the shield is up.
    void keyHandling(engine::KeyCode key);
    bool shieldIsUp() const;
};
