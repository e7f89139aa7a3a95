#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The question before level 1 on a new profile: play the tutorial run first,
// or go on to the pre-run screen of level 1. The level map adds it at z-order 5.
class TeachTip : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    // The layout child that holds the figure, and the figure itself.
    static constexpr int TagFigureHolder = 4;
    static constexpr int TagFigure = 101;
    static constexpr float kPressedScale = 0.82f;
    static constexpr float kNormalScale = 0.8f;

    // Null, with one log line, when the layout cannot be loaded.
    static TeachTip* createLayer();
    bool init() override;
    std::string getClassName() const override { return "TeachTip"; }
    void onEnter() override;
    void onExit() override;
    // Every touch that reaches the dialog stays with it.
    bool onTouchBegan(engine::Touch* touch);
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // Adds the figure; run when the dialog enters the screen.
    void reload();
    // The way out after the closing slide: 1 the tutorial run, 2 the pre-run screen.
    void nexscene(int how);

    // A button has started the way out.
    bool isLeaving() const { return leaving; }

private:
    bool leaving = false;
};
