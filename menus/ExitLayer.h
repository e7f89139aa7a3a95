#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// Asks whether the player really leaves the run. The pause dialog adds it to
// itself (z-order 100, tag 17). Yes leaves for the loading scene at once; no
// closes the question and leaves the paused run as it was.
class ExitLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    // The tag the pause dialog gives it; the pictures are chosen for it.
    static constexpr int TagFromPause = 17;

    // Null when the layout cannot be loaded.
    static ExitLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "ExitLayer"; }
    void onEnter() override;
    void onExit() override;
    // Every touch that reaches the dialog stays with it.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    // Shows the question's pictures for the dialog's tag.
    void reload();

    // A button has been answered; the other one does nothing any more.
    bool isAnswered() const { return answered; }

private:
    bool answered = false;
};
