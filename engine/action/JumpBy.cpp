/*
 * Adds a vertical hop to the straight move that MoveBy's place works out.
 */
#include "engine/action/JumpBy.h"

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

void JumpBy::update(float t) {
    // With 2 jumps, t = 0.25 gives hop 0.5 and the full height; zero jumps leave a plain move.
    const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    place(t, {0, height_ * 4.0f * hop * (1.0f - hop)});
}

} // namespace engine
