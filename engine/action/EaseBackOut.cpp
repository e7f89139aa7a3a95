/*
 * Builds an ease over Easing::backOut, which runs past 1 and returns: progress 0.5 becomes about
 * 1.088.
 */
#include "engine/action/EaseBackOut.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* a = new EaseBackOut();
    if (!a->initWithAction(action, "EaseBackOut", [](float t, float) { return Easing::backOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
