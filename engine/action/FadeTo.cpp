/*
 * Interpolates opacity from the value read at the start to to_, in floats, and rounds only when
 * writing it to the node.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->setDuration(duration);
    a->to_ = opacity;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float o = std::lerp(static_cast<float>(from_), static_cast<float>(to_), t);
    // An overshooting ease can leave the range: 0 to 255 at t = 1.1 is about 280, which would wrap
    // in uint8_t without the clamp.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
}

} // namespace engine
