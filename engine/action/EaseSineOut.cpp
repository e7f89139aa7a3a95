#include "engine/action/EaseSineOut.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* a = new EaseSineOut();
    if (!a->initWithAction(action, "EaseSineOut")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseSineOut::ease(float t) const { return Easing::sineOut(t); }

} // namespace engine
