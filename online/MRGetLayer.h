#pragma once

#include "app/BasicLayer.h"

#include <functional>
#include <string>

namespace engine {
class TouchListener;
}

// The competition reward dialog of the start-up chain. Only its least form so
// far: a shade and its "Button_GOT", whose close leads on with the chain.
class MRGetLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;

    // What follows the dialog's close, given the dialog's parent; set by the
    // menus, which build the rest of the chain. Unset, nothing follows.
    static std::function<void(engine::Node* parent)> nextStep;

    // Null when the initialisation fails.
    static MRGetLayer* createLayer(int kind);
    // The engine layer's own initialisation (no key handling), then the dialog.
    bool init(int kind);
    std::string getClassName() const override { return "MRGetLayer"; }
    void onEnter() override;
    void onExit() override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // The chain's next step first, then the close.
    void removeSelf() override;
    void nexscene();

    int getKind() const { return kind_; }

private:
    int kind_ = 0;
    engine::RefPtr<engine::TouchListener> swallow_;
};
