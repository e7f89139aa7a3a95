/*
 * Builds an ease over Easing::exponentialInOut, through a lambda that drops the unused parameter:
 * progress 0.25 becomes 0.015625, and 0.5 stays 0.5.
 */
#include "engine/action/EaseExponentialInOut.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    auto* a = new EaseExponentialInOut();
    if (!a->initWithAction(action, "EaseExponentialInOut", [](float t, float) { return Easing::exponentialInOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
