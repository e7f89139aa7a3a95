/*
 * Builds an ease over Easing::rateOut with the caller's rate: rate 2 turns progress 0.25 into 0.5.
 */
#include "engine/action/EaseOut.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    if (!a->initWithAction(action, "EaseOut", &Easing::rateOut, rate)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
