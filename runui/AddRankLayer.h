#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The rank-up dialog (hub view 12, z-order 1, tag 12): on a black screen the
// player's avatar rises and counts the players overtaken in the level
// ranking; after 4 s or at the first touch it gives way to the rankings.
class AddRankLayer : public BasicLayer {
public:
    enum Tag : int {
        TagDimmer = 1,
        TagAnimation = 2,
        TagRankUp = 12,
        TagCount = 200,
    };

    // Null when the initialisation fails.
    static AddRankLayer* createLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string getClassName() const override { return "AddRankLayer"; }
    // The dialog has no buttons.
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    void RankText();
    void nextScene(float dt);

    float getElapsed() const { return elapsed; }
    int getShownExceed() const { return shownExceed; }
    bool isLeaving() const { return leaving; }

private:
    bool onTouchBegan(engine::Touch* touch);

    float elapsed = 0;
    int shownExceed = 0;
    // The touch and the 4 s call lead away once between them.
    bool leaving = false;
};
