#pragma once

#include "engine/core/Geometry.h"

// One sky obstacle as the hero's tests see it. The obstacle sprite of the
// sky-obstacle layer implements this.
class CourseObstacle {
public:
    // The box in course coordinates while the picture is visible; once the
    // obstacle is destroyed, the empty box (-1, -1, 1, 1).
    virtual engine::Rect getSpriteBlockBox() const = 0;
    // The obstacle's position x in course coordinates.
    virtual float getObstaclePositionX() const = 0;
    virtual bool getObstacleVisible() const = 0;
    virtual void setObstacleVisible(bool visible) = 0;
    // Shows the smoke and plays the blow-up.
    virtual void setObstacleBlow() = 0;

protected:
    CourseObstacle() = default;
    ~CourseObstacle() = default;
};
