#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Overshoots and settles like a spring.
class EaseElasticOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseElasticOut* create(ActionInterval* action, float period = Easing::kElasticPeriod);

    float getPeriod() const { return param_; }
};

} // namespace engine
