/*
 * Builds an ease over Easing::backIn, which dips below 0 first: progress 0.5 becomes about -0.088.
 */
#include "engine/action/EaseBackIn.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* a = new EaseBackIn();
    if (!a->initWithAction(action, "EaseBackIn", [](float t, float) { return Easing::backIn(t); })) {
        // Deleted directly, because autorelease has not been reached yet.
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
