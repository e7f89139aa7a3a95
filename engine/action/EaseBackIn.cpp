#include "engine/action/EaseBackIn.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* a = new EaseBackIn();
    if (!a->initWithAction(action, "EaseBackIn")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBackIn::ease(float t) const { return Easing::backIn(t); }

} // namespace engine
