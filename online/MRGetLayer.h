#pragma once

#include "app/BasicLayer.h"

#include <functional>
#include <string>

namespace engine {
class TouchListener;
}

// The competition reward dialog of the start-up chain. It claims the reward
// when it is built and shows its text (a diamond reward, or a recharge card it
// only announces); "Button_GOT" takes the reward and closes it, and the close
// leads on with the chain. It never locks the player in: offline, after a
// claim reply without a reward, or once the claim has gone unanswered for
// kClaimWaitSeconds, "Button_GOT" closes it without crediting anything.
class MRGetLayer : public BasicLayer {
public:
    static constexpr int kShadeOpacity = 150;
    static constexpr int kFigureTag = 101;
    static constexpr int kTextTag = 102;
    // How long an unanswered claim keeps "Button_GOT" waiting for its reply.
    static constexpr float kClaimWaitSeconds = 5.0f;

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

    using BasicLayer::initf;
    // Builds the view and sends the claim; false when the layout is missing.
    bool initf(float);
    // Shows the reward's figure and text.
    void reload();
    void nexscene();

    int getKind() const { return kind_; }
    // True once "Button_GOT" may close the dialog without a reward.
    bool claimSettled() const;

private:
    int kind_ = 0;
    // The server client's count of claim replies when this dialog sent its claim.
    int claimRepliesAtOpen_ = 0;
    bool claimTimedOut_ = false;
    engine::RefPtr<engine::TouchListener> swallow_;
};
