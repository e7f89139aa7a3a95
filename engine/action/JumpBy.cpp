#include "engine/action/JumpBy.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->setDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 0;
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getPosition();
    end_ = start_ + delta_;
    previous_ = start_;
    drift_ = {};
}

void JumpBy::update(float t) {
    if (!target_) return;
    drift_ += target_->getPosition() - previous_;
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * hop * (1.0f - hop);
    const Vec2 p{std::lerp(start_.x, end_.x, t) + drift_.x, std::lerp(start_.y, end_.y, t) + lift + drift_.y};
    target_->setPosition(p);
    previous_ = p;
}

} // namespace engine
