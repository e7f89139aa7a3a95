/*
 * Builds an ease over Easing::elasticOut and hands on the swing period; with period 0.3, progress
 * 0.5 becomes about 1.016.
 */
#include "engine/action/EaseElasticOut.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticOut();
    if (!a->initWithAction(action, "EaseElasticOut", &Easing::elasticOut, period)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

} // namespace engine
