#include "engine/action/EaseBounceOut.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* a = new EaseBounceOut();
    if (!a->initWithAction(action, "EaseBounceOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBounceOut::ease(float t) const { return Easing::bounceOut(t); }

} // namespace engine
