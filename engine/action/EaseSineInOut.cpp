#include "engine/action/EaseSineInOut.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* a = new EaseSineInOut();
    if (!a->initWithAction(action, "EaseSineInOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseSineInOut::ease(float t) const { return Easing::sineInOut(t); }

} // namespace engine
