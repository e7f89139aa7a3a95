/*
 * Moves a node along a cubic curve fixed when the action starts, while letting other movers shift
 * the node at the same time.
 */
#include "engine/action/BezierBy.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->setDuration(duration);
    a->config_ = config;
    a->autorelease();
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    const Vec2 start = target->getPosition();
    points_[0] = start;
    points_[1] = start + config_.controlPoint1;
    points_[2] = start + config_.controlPoint2;
    points_[3] = start + config_.endPosition;
    previous_ = start;
    drift_ = {};
}

void BezierBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last placement is added to the drift: placed at x 10 and
    // found at 13, the curve runs 3 further right from now on.
    drift_ += target_->getPosition() - previous_;
    const Vec2 p{bezierAt(points_[0].x, points_[1].x, points_[2].x, points_[3].x, t) + drift_.x,
                 bezierAt(points_[0].y, points_[1].y, points_[2].y, points_[3].y, t) + drift_.y};
    target_->setPosition(p);
    previous_ = p;
}

} // namespace engine
