/*
 * Blends each colour channel from the value read at the start to the requested one, rounding to
 * the nearest whole step.
 */
#include "engine/action/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t channel(uint8_t from, uint8_t to, float t) {
    const float v = std::lerp(static_cast<float>(from), static_cast<float>(to), t);
    // Progress may overshoot: 200 to 250 at t = 1.2 gives 260, held at 255 where a bare cast to 8
    // bits would wrap to 4.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->setDuration(duration);
    a->to_ = color;
    a->autorelease();
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({channel(from_.r, to_.r, t), channel(from_.g, to_.g, t), channel(from_.b, to_.b, t)});
}

} // namespace engine
