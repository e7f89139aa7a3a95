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

void MoveBy::update(float t) { place(t, {}); }

void MoveBy::place(float t, Vec2 offset) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const Vec2 p{std::lerp(start_.x, end_.x, t) + offset.x + drift_.x,
                 std::lerp(start_.y, end_.y, t) + offset.y + drift_.y};
    target_->setPosition(p);
    previous_ = p;
}

} // namespace engine
