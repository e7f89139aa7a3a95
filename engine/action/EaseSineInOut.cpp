#include "engine/action/EaseSineInOut.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* a = new EaseSineInOut();
    if (!a->initWithAction(action, "EaseSineInOut", [](float t, float) { return Easing::sineInOut(t); })) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
