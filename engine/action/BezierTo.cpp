/*
 * Reuses the relative curve's movement with points that are already absolute.
 */
#include "engine/action/BezierTo.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->setDuration(duration);
    a->config_ = config;
    a->autorelease();
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    if (!target) return;
    // Must follow the base start, which fills these points relative to the node; the first point
    // stays the node's position.
    points_[1] = config_.controlPoint1;
    points_[2] = config_.controlPoint2;
    points_[3] = config_.endPosition;
}

} // namespace engine
