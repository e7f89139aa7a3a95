#include "engine/action/EaseBackOut.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* a = new EaseBackOut();
    if (!a->initWithAction(action, "EaseBackOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBackOut::ease(float t) const { return Easing::backOut(t); }

} // namespace engine
