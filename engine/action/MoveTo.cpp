/*
 * Reuses MoveBy's stepping with a fixed end point in place of a delta.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->setDuration(duration);
    a->position_ = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    // Must come first: it resets the drift and sets delta-based ends, which setEnds below
    // replaces.
    MoveBy::startWithTarget(target);
    if (!target) return;
    setEnds(target->getPosition(), position_);
}

} // namespace engine
