#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Spring swings at both ends.
class EaseElasticInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseElasticInOut* create(ActionInterval* action, float period = Easing::kElasticPeriod);

    float getPeriod() const { return param_; }
};

} // namespace engine
