#include "engine/action/EaseInOut.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseInOut();
    if (!a->initWithAction(action, "EaseInOut")) {
        delete a;
        return nullptr;
    }
    a->rate_ = rate;
    a->autorelease();
    return a;
}

float EaseInOut::ease(float t) const { return Easing::rateInOut(t, rate_); }

} // namespace engine
