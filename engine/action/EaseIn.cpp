/*
 * Builds an ease over Easing::rateIn with the caller's rate: rate 2 turns progress 0.5 into 0.25.
 */
#include "engine/action/EaseIn.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    if (!a->initWithAction(action, "EaseIn", &Easing::rateIn, rate)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
