#include "engine/action/EaseElasticInOut.h"

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticInOut();
    if (!a->initWithAction(action, "EaseElasticInOut")) {
        delete a;
        return nullptr;
    }
    a->period_ = period;
    a->autorelease();
    return a;
}

float EaseElasticInOut::ease(float t) const { return Easing::elasticInOut(t, period_); }

} // namespace engine
