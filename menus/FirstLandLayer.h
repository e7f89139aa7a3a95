#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The daily login reward of the start-up chain: a seven-day calendar with the
// days already collected stamped and today's box marked. Today's reward is
// granted when the dialog enters; its "Button_OK" closes it and the chain goes on.
class FirstLandLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;
    static constexpr int kShadeTag = 1;
    // Layout: the today marker, a root child.
    static constexpr int kMarkerTag = 26;
    static constexpr int kDays = 7;

    // Null when the layout cannot be loaded.
    static FirstLandLayer* createLayer();
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init() override;
    std::string getClassName() const override { return "FirstLandLayer"; }
    bool initf(float);
    void onEnter() override;
    void onExit() override;
    // Every touch that begins is swallowed.
    bool onTouchBegan(engine::Touch* touch);
    // Reads the day, marks the calendar and grants the day's reward.
    void reload();
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The chain's next step first, then the close.
    void removeSelf() override;
    void nexscene();
    void update(float dt) override;

    // The day read from the streak, -1 until the dialog has entered.
    int getDay() const { return day_; }
    engine::ui::Widget* getLayout() const;

private:
    int day_ = -1;
    bool closing_ = false;
};
