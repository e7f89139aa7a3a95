#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Touch;
}

// The card that shows an adventure level's target before the run starts. It
// holds the run while it shows; the first touch anywhere sends it off and the
// run starts through the run scene's start effects. So far the card is its
// dimmer alone; the target's pictures come later.
class LevelTargetLayer : public engine::Layer {
public:
    static constexpr int TagDimmer = 1;

    // Hands the card over with one extra reference, which removeSelf gives back.
    static LevelTargetLayer* createLayer();

    bool init() override;
    std::string getClassName() const override { return "LevelTargetLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);

    // Kind 2: the player dismissed the card; the run starts. Other kinds do nothing.
    void NextScene(int kind);
    void removeSelf();

private:
    bool removed = false;
};
