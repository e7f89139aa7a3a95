/*
 * Moves the rotation along a straight path fixed at the start, and adds whatever turn other code
 * made between updates.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->setDuration(duration);
    a->angle_ = degrees;
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = previous_ = target->getRotation();
    end_ = start_ + angle_;
    drift_ = 0;
}

void RotateBy::update(float t) {
    if (!target_) return;
    // At 45 by its own last write, a reading of 55 adds 10 to the drift.
    drift_ += target_->getRotation() - previous_;
    previous_ = std::lerp(start_, end_, t) + drift_;
    target_->setRotation(previous_);
}

} // namespace engine
