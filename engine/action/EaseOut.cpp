#include "engine/action/EaseOut.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    if (!a->initWithAction(action, "EaseOut")) {
        delete a;
        return nullptr;
    }
    a->rate_ = rate;
    a->autorelease();
    return a;
}

float EaseOut::ease(float t) const { return Easing::rateOut(t, rate_); }

} // namespace engine
