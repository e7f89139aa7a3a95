#include "engine/action/MoveBy.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->setDuration(duration);
    a->delta_ = delta;
    // Only this factory makes a plain MoveBy; subclasses, which place
    // differently, keep the virtual call.
    a->stepKind_ = StepKind::Move;
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    const Vec2 start = target->getPosition();
    setEnds(start, start + delta_);
    previous_ = start;
    drift_ = {};
}

} // namespace engine
