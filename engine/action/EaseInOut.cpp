/*
 * Builds an ease over Easing::rateInOut with the caller's rate: rate 2 turns progress 0.25 into
 * 0.125.
 */
#include "engine/action/EaseInOut.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseInOut();
    if (!a->initWithAction(action, "EaseInOut", &Easing::rateInOut, rate)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
