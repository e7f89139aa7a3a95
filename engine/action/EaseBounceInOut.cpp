/*
 * Builds an ease over Easing::bounceInOut, through a lambda that drops the unused parameter;
 * progress 0.5 stays 0.5.
 */
#include "engine/action/EaseBounceInOut.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    auto* a = new EaseBounceInOut();
    if (!a->initWithAction(action, "EaseBounceInOut", [](float t, float) { return Easing::bounceInOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
