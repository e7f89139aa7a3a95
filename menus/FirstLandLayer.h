#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class TouchListener;
}

// The daily login reward of the start-up chain. Only its least form so far: a
// shade and its "Button_OK", whose close leads on with the chain.
class FirstLandLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;

    // Null when the initialisation fails.
    static FirstLandLayer* createLayer();
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init() override;
    std::string getClassName() const override { return "FirstLandLayer"; }
    void onEnter() override;
    void onExit() override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The chain's next step first, then the close.
    void removeSelf() override;
    void nexscene();

private:
    engine::RefPtr<engine::TouchListener> swallow_;
};
