/*
 * Builds an ease over Easing::bounceOut, through a lambda that drops the unused parameter:
 * progress 0.5 becomes about 0.766.
 */
#include "engine/action/EaseBounceOut.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* a = new EaseBounceOut();
    if (!a->initWithAction(action, "EaseBounceOut", [](float t, float) { return Easing::bounceOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
