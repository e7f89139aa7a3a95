#include "engine/action/EaseBackInOut.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* a = new EaseBackInOut();
    if (!a->initWithAction(action, "EaseBackInOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBackInOut::ease(float t) const { return Easing::backInOut(t); }

} // namespace engine
