#include "engine/action/EaseExponentialInOut.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    auto* a = new EaseExponentialInOut();
    if (!a->initWithAction(action, "EaseExponentialInOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseExponentialInOut::ease(float t) const { return Easing::exponentialInOut(t); }

} // namespace engine
