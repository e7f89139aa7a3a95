/*
 * Builds an ease over Easing::exponentialOut, through a lambda that drops the unused parameter:
 * progress 0.5 is already 0.96875.
 */
#include "engine/action/EaseExponentialOut.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* a = new EaseExponentialOut();
    if (!a->initWithAction(action, "EaseExponentialOut", [](float t, float) { return Easing::exponentialOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
