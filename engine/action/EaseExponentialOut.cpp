#include "engine/action/EaseExponentialOut.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* a = new EaseExponentialOut();
    if (!a->initWithAction(action, "EaseExponentialOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseExponentialOut::ease(float t) const { return Easing::exponentialOut(t); }

} // namespace engine
