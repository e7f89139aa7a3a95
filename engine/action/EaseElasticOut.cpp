#include "engine/action/EaseElasticOut.h"

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticOut();
    if (!a->initWithAction(action, "EaseElasticOut")) {
        delete a;
        return nullptr;
    }
    a->period_ = period;
    a->autorelease();
    return a;
}

float EaseElasticOut::ease(float t) const { return Easing::elasticOut(t, period_); }

} // namespace engine
