/*
 * Builds an ease over sineInOutCurve, passed by address, and deletes the half-made object when
 * initialization fails.
 */
#include "engine/action/EaseSineInOut.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* a = new EaseSineInOut();
    if (!a->initWithAction(action, "EaseSineInOut", &sineInOutCurve)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
