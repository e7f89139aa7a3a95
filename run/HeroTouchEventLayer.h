#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class Touch;
} // namespace engine

// Steers the hero up and down with a dragged finger while the frenzy runs.
// It watches every touch without taking it from the layers below, so the
// HUD's buttons keep working, and moves nothing until the hero, its pets and
// the bullets have reached their frenzy places.
class HeroTouchEventLayer : public engine::Layer {
public:
    static HeroTouchEventLayer* create();
    bool init() override;
    std::string getClassName() const override { return "HeroTouchEventLayer"; }

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    // Moves the hero, the pets and the bullets up by dy, only during the
    // frenzy once the hero has arrived, and only while the hero stays within
    // a third of the screen height and the top edge.
    void setHeroPositionX(float dy);

    engine::Vec2 getLastTouchLocation() const { return lastTouchLocation; }

private:
    HeroTouchEventLayer() = default;

    engine::Vec2 lastTouchLocation;
};
