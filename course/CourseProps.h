#pragma once

#include "engine/core/Geometry.h"

// One item pick-up as the hero's pick-up test sees it. The item sprite
// implements this.
class CourseProps {
public:
    // Present: the item animation shows (not taken, not gone).
    virtual bool getPropsVisible() const = 0;
    virtual int getPropsType() const = 0;
    // Position x in screen coordinates.
    virtual float getPropsPositionX() const = 0;
    // The hit box in screen coordinates.
    virtual engine::Rect getArmatrueBlockBox() const = 0;
    // Taken: the item hides and its burst plays.
    virtual void setPropsBroken() = 0;

protected:
    CourseProps() = default;
    ~CourseProps() = default;
};
