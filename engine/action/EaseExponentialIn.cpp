/*
 * Builds an ease over Easing::exponentialIn, through a lambda that drops the unused parameter:
 * progress 0.5 becomes only 0.03125.
 */
#include "engine/action/EaseExponentialIn.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    auto* a = new EaseExponentialIn();
    if (!a->initWithAction(action, "EaseExponentialIn", [](float t, float) { return Easing::exponentialIn(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
