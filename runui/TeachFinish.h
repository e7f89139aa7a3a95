#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The dialog after a tutorial run that reached the end of its course: play
// it again, or go on to the level map. The hub adds it at z-order 1, tag 15.
class TeachFinish : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    // The hub's tag for the dialog.
    static constexpr int TagInHub = 15;
    // The layout children raised above the figure.
    static constexpr int TagRaisedA = 4;
    static constexpr int TagRaisedB = 5;
    static constexpr int TagGlow = 100;
    static constexpr int TagFigure = 101;
    static constexpr float kPressedScale = 0.55f;
    static constexpr float kNormalScale = 0.5f;

    // Null, with one log line, when the layout cannot be loaded.
    static TeachFinish* createLayer();
    bool init() override;
    std::string getClassName() const override { return "TeachFinish"; }
    void onEnter() override;
    void onExit() override;
    // Every touch that reaches the dialog stays with it.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Adds the figure and the glow; run when the dialog enters the screen.
    void reload();
    // The way out after the closing slide: 1 the tutorial run again, 2 the level map.
    void nexscene(int how);

    // A button has started the way out.
    bool isLeaving() const { return leaving; }

private:
    bool leaving = false;
};
