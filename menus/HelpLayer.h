#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
namespace ui {
class ScrollView;
}
} // namespace engine

// The help dialog of the title's side menu: the help text in a scroll view
// with a follower bar that moves with the scrolling, "Button_OK" to close and
// "Button_Teach" to replay the tutorial level. It drops in from the top and
// slides out upwards.
class HelpLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;
    static constexpr int kShadeTag = 1;
    // Layout tags: the panel under the root, the scroll view and the bar on it,
    // the button that scales on its own sizes.
    static constexpr int kPanelTag = 4;
    static constexpr int kScrollTag = 7;
    static constexpr int kBarTag = 8;
    static constexpr int kWideButtonTag = 5;
    // The bar moves by the scrolled distance divided by this.
    static constexpr double kBarRatio = 2.5;
    static constexpr float kTeachFade = 2.0f;

    // Null when the layout cannot be loaded.
    static HelpLayer* createLayer();
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init() override;
    std::string getClassName() const override { return "HelpLayer"; }
    bool initf(float);
    void onEnter() override;
    void onExit() override;
    // Every touch that begins is swallowed.
    bool onTouchBegan(engine::Touch* touch);
    // The follower bar.
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    engine::ui::Widget* getLayout() const;
    engine::ui::ScrollView* getScrollView() const;
    engine::Node* getBar() const;
    float getBarStartY() const { return barStartY_; }

private:
    float barStartY_ = 0;
    float innerStartY_ = 0;
    float offset_ = 0;
    // The close and the tutorial each run once: a second press during the
    // slide or the fade would close twice or start a second run.
    bool leaving_ = false;
};
