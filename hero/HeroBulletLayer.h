#pragma once

// What the hero asks of the bullet layer: removing the bullets on the screen.
// The bullet layer implements this and is registered by construction: the
// constructor makes it current, the destructor clears the entry while it
// still names this object.
class HeroBulletLayer {
public:
    // The live layer, or null when the run has none.
    static HeroBulletLayer* current();

    virtual void removeScreenAlBullet() = 0;

protected:
    HeroBulletLayer();
    ~HeroBulletLayer();
    HeroBulletLayer(const HeroBulletLayer&) = delete;
    HeroBulletLayer& operator=(const HeroBulletLayer&) = delete;
};
