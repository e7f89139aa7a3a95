/*
 * Builds an ease over Easing::sineOut, through a lambda that drops the unused parameter: progress
 * 0.5 becomes about 0.707.
 */
#include "engine/action/EaseSineOut.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* a = new EaseSineOut();
    if (!a->initWithAction(action, "EaseSineOut", [](float t, float) { return Easing::sineOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
