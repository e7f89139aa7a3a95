#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts and ends slowly, by the power of rate.
class EaseInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseInOut* create(ActionInterval* action, float rate);

    float getRate() const { return param_; }
};

} // namespace engine
