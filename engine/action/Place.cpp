/*
 * Sets the target's position in a single update, ignoring the progress, and does nothing without a
 * target.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    a->autorelease();
    return a;
}

void Place::update(float /*t*/) {
    if (target_) target_->setPosition(position_);
}

} // namespace engine
