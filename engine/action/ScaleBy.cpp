/*
 * Scales along a path fixed at the start, with x and y handled apart, and shifts that path by
 * changes found on the target since the last write.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->setDuration(duration);
    a->factorX_ = factorX;
    a->factorY_ = factorY;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = previousX_ = target->getScaleX();
    startY_ = previousY_ = target->getScaleY();
    // From a scale of 2 with factor 1.5 the end is 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
    driftX_ = driftY_ = 0;
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // previousX_ is the value last written, so a difference here came from other code.
    driftX_ += target_->getScaleX() - previousX_;
    driftY_ += target_->getScaleY() - previousY_;
    previousX_ = std::lerp(startX_, endX_, t) + driftX_;
    previousY_ = std::lerp(startY_, endY_, t) + driftY_;
    target_->setScale(previousX_, previousY_);
}

} // namespace engine
