/*
 * Builds an ease over Easing::bounceIn, through a lambda that drops the unused parameter: progress
 * 0.5 becomes about 0.234.
 */
#include "engine/action/EaseBounceIn.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* a = new EaseBounceIn();
    if (!a->initWithAction(action, "EaseBounceIn", [](float t, float) { return Easing::bounceIn(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
