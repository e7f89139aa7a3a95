#pragma once

#include "engine/core/Geometry.h"

// What the hero and the pets ask of the bullet layer: removing the bullets on
// the screen, and the pets' shots.
// The bullet layer implements this and is registered by construction: the
// constructor makes it current, the destructor clears the entry while it
// still names this object.
class HeroBulletLayer {
public:
    // The live layer, or null when the run has none.
    static HeroBulletLayer* current();

    virtual void removeScreenAlBullet() = 0;
    // A pet's shot of that bullet kind (10 the pets' shot, 0..9 the slay
    // beams), direction 0 facing right. Empty by default: a stand-in layer
    // need not give it.
    virtual void addBullet(int /*bulletImageId*/, int /*direction*/, const engine::Vec2& /*from*/, int /*atk*/) {}

protected:
    HeroBulletLayer();
    ~HeroBulletLayer();
    HeroBulletLayer(const HeroBulletLayer&) = delete;
    HeroBulletLayer& operator=(const HeroBulletLayer&) = delete;
};
