#include "engine/action/EaseBounceInOut.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    auto* a = new EaseBounceInOut();
    if (!a->initWithAction(action, "EaseBounceInOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBounceInOut::ease(float t) const { return Easing::bounceInOut(t); }

} // namespace engine
