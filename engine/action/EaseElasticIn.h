#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Swings with growing amplitude before it goes.
class EaseElasticIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseElasticIn* create(ActionInterval* action, float period = Easing::kElasticPeriod);

    float getPeriod() const { return param_; }
};

} // namespace engine
