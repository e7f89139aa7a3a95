#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Touch;
}

// The card that shows an adventure level's target before the run starts: the
// mission's picture and amount over a dimmed screen. It holds the run while it
// shows; the first touch anywhere sends it off and the run starts through the
// run scene's start effects.
class LevelTargetLayer : public engine::Layer {
public:
    static constexpr int TagDimmer = 1;
    // The layout root's child that holds the mission pictures.
    static constexpr int TagPanel = 4;
    static constexpr int TagFigure = 100;
    // The panel's picture of each MissionType.
    static const char* const kMissionImages[8];

    // Hands the card over with one extra reference, which removeSelf gives back.
    static LevelTargetLayer* createLayer();

    bool init() override;
    std::string getClassName() const override { return "LevelTargetLayer"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch);

    // Fills the panel from the level's mission.
    void Reload();
    engine::Node* getLayoutRoot() const { return root; }

    // Kind 2: the player dismissed the card; the run starts. Other kinds do nothing.
    void NextScene(int kind);
    void removeSelf();

private:
    engine::Node* root = nullptr;
    bool removed = false;
};
