#include "engine/action/EaseIn.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    if (!a->initWithAction(action, "EaseIn")) {
        delete a;
        return nullptr;
    }
    a->rate_ = rate;
    a->autorelease();
    return a;
}

float EaseIn::ease(float t) const { return Easing::rateIn(t, rate_); }

} // namespace engine
