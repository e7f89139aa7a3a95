#include "engine/action/EaseBounceIn.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* a = new EaseBounceIn();
    if (!a->initWithAction(action, "EaseBounceIn")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBounceIn::ease(float t) const { return Easing::bounceIn(t); }

} // namespace engine
