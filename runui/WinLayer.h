#pragma once

#include "app/BasicLayer.h"
#include "engine/core/RefPtr.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Touch;
} // namespace engine

// The clear screen (hub view 11, z-order 1, tag 11): the level's targets
// against the run's results, one to three stars, the coin payout and the
// fireworks. Stars, coins and the score post are settled while it is built;
// its OK counts the clear and leads to the level map or the rank-up dialog.
class WinLayer : public BasicLayer {
public:
    enum Tag : int {
        TagDimmer = 1,
        TagResultPanel = 6,
        TagScoreStar = 28,
        TagMissionStar = 30,
        TagTopStrip = 34,
        // The screen's own tag on the hub.
        TagWin = 11,
    };
    static const char* const kMissionImages[8];

    // Null when the initialisation fails.
    static WinLayer* createLayer();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string getClassName() const override { return "WinLayer"; }
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;

    // ResultScore / 200, added to the wallet at once.
    int Count_Coin();
    void ReLoad();
    void setTarget3();
    void StarEffects(engine::Node* star);
    void StarEffect(engine::Node* star);
    void Animation1();
    void setsp();
    void loadpt(engine::Node* a, engine::Node* b, engine::Node* c, engine::Node* d);

    int getStarCount() const { return starCount; }
    int getFireworkCount() const { return fireworkCount; }
    int getPaidCoins() const { return paidCoins; }
    bool isLeaving() const { return leaving; }
    engine::Node* getRoot() const { return layoutRoot.get(); }

private:
    bool onTouchBegan(engine::Touch* touch);

    int starCount = 1;
    int fireworkCount = 0;
    int paidCoins = 0;
    // The OK button leads away once.
    bool leaving = false;
    // The emitters of the latest burst, held for its 2 s.
    std::vector<engine::RefPtr<engine::Node>> burst;
};
