/*
 * Builds an ease over Easing::elasticInOut and hands on the swing period; with period 0.3,
 * progress 0.25 becomes about -0.008.
 */
#include "engine/action/EaseElasticInOut.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticInOut();
    if (!a->initWithAction(action, "EaseElasticInOut", &Easing::elasticInOut, period)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
