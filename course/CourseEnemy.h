#pragma once

#include "engine/core/Geometry.h"

// One monster as the hero's contact rules see it. The monster implements this.
class CourseEnemy {
public:
    // Visible means alive.
    virtual bool getEnemyVisible() const = 0;
    virtual int getEnemyType() const = 0;
    // The monster's position, in screen coordinates.
    virtual engine::Vec2 getEnemyPosition() const = 0;
    // The hit box in screen coordinates.
    virtual engine::Rect getArmatrueBlockBox() const = 0;
    virtual void setOverBlow() = 0;
    // The trigger animation (the spring's bounce).
    virtual void playArmatureShow() = 0;

protected:
    CourseEnemy() = default;
    ~CourseEnemy() = default;
};
