#include "engine/action/EaseSineIn.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* a = new EaseSineIn();
    if (!a->initWithAction(action, "EaseSineIn")) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseSineIn::ease(float t) const { return Easing::sineIn(t); }

} // namespace engine
