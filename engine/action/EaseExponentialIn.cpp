#include "engine/action/EaseExponentialIn.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    auto* a = new EaseExponentialIn();
    if (!a->initWithAction(action, "EaseExponentialIn")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseExponentialIn::ease(float t) const { return Easing::exponentialIn(t); }

} // namespace engine
