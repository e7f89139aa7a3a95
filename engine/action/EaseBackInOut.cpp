/*
 * Builds an ease over Easing::backInOut, which leaves the range at both ends: progress 0.25
 * becomes about -0.1.
 */
#include "engine/action/EaseBackInOut.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* a = new EaseBackInOut();
    if (!a->initWithAction(action, "EaseBackInOut", [](float t, float) { return Easing::backInOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
