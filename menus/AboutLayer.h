#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The about dialog of the title's side menu: the about text and "Button_OK".
// It drops in from the top and slides out upwards.
class AboutLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;
    static constexpr int kShadeTag = 1;

    // Null when the layout cannot be loaded.
    static AboutLayer* createLayer();
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init() override;
    std::string getClassName() const override { return "AboutLayer"; }
    bool initf(float);
    void onEnter() override;
    void onExit() override;
    // Every touch that begins is swallowed.
    bool onTouchBegan(engine::Touch* touch);
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The layout carries the text.
    void SetLabel() {}

    engine::ui::Widget* getLayout() const;

private:
    bool leaving_ = false;
};
