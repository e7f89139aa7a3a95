/*
 * Interpolates from the scale found at the start to a fixed end scale, writing both axes on each
 * update.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->setDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Read on each start, so an action run again begins from the target's present scale.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

} // namespace engine
