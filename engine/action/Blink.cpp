/*
 * Toggles the target's visibility by cutting progress into equal slices, and relies on stop to
 * bring back the visibility read at the start.
 */
#include "engine/action/Blink.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, int times) {
    auto* a = new Blink();
    a->setDuration(duration);
    a->times_ = times > 0 ? times : 0;
    a->autorelease();
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    const float slice = 1.0f / static_cast<float>(times_);
    // With times_ 2 a slice is 0.5: t = 0.1 hides, t = 0.3 shows, and t = 1 leaves 0, so the node
    // stays hidden until stop.
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

} // namespace engine
