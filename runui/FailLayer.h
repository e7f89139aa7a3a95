#pragma once

#include "app/BasicLayer.h"

#include <string>

namespace engine {
class Touch;
}

// The fail screen of an adventure run: the distance the level's end still
// was, and a revive, free for the first two a player ever takes, then for
// diamonds at a price that grows with the revives of the run. Once the free
// revives are used up a 4 s bar runs down to one gift-pack offer, whose
// decline ends the run. Every closing counts one fail of the run's level.
class FailLayer : public BasicLayer {
public:
    static constexpr int TagDimmer = 1;
    static constexpr int TagAlive = 100;
    // The gift-pack offers: after the countdown, and on a diamond shortage.
    static constexpr int TagCountdownOffer = 122;
    static constexpr int TagShortageOffer = 200;

    // Null when the initialisation fails (the layout cannot be loaded).
    static FailLayer* createLayer();
    bool init() override;
    std::string getClassName() const override { return "FailLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);
    void update(float dt) override;
    void menuCall_func(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void buttonEvent(engine::ui::Widget* sender, const std::string& name, bool flag) override;
    void removeSelf() override;

    // The diamond price of a revive by the profile's fuhuo: 20 up to 1, then
    // 20 more for each, at most 80.
    static int eachFuhuocost();
    // The revive of the next press is free ("FAIL__NUM" 0 or 1).
    static bool isFreeRevive();
    void Rotate_AN();
    void Loading(float dt);

    float getBarValue() const { return barValue; }
    engine::Node* getRoot() const { return layoutRoot.get(); }

private:
    // The kind of offer for the level: first, then again (online / offline).
    static int offerKind(int first, int again);

    float barValue = 100.0f;
};
