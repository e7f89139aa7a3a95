#include "engine/action/EaseElasticIn.h"

namespace engine {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticIn();
    if (!a->initWithAction(action, "EaseElasticIn")) {
        delete a;
        return nullptr;
    }
    a->period_ = period;
    a->autorelease();
    return a;
}

float EaseElasticIn::ease(float t) const { return Easing::elasticIn(t, period_); }

} // namespace engine
