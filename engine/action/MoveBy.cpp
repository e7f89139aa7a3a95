#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->setDuration(duration);
    a->delta_ = delta;
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getPosition();
    end_ = start_ + delta_;
    previous_ = start_;
    drift_ = {};
}

void MoveBy::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const Vec2 p{std::lerp(start_.x, end_.x, t) + drift_.x, std::lerp(start_.y, end_.y, t) + drift_.y};
    target_->setPosition(p);
    previous_ = p;
}

} // namespace engine
