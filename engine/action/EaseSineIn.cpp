/*
 * Builds an ease over Easing::sineIn, through a lambda that drops the unused parameter: progress
 * 0.5 becomes about 0.293.
 */
#include "engine/action/EaseSineIn.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* a = new EaseSineIn();
    if (!a->initWithAction(action, "EaseSineIn", [](float t, float) { return Easing::sineIn(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
