/*
 * Builds an ease over Easing::elasticIn and hands on the swing period; with period 0.3, progress
 * 0.5 becomes about -0.016.
 */
#include "engine/action/EaseElasticIn.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticIn();
    if (!a->initWithAction(action, "EaseElasticIn", &Easing::elasticIn, period)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
