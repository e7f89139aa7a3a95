#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// A cubic curve from the node's position: two control points and an end point.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic curve whose points are relative to where the
// node starts. Stackable like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    // The curve's points in the parent's space, fixed at start.
    Vec2 points_[4];

private:
    Vec2 drift_;
    Vec2 previous_;
};

} // namespace engine
