#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts slowly: progress to the power of rate.
class EaseIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseIn* create(ActionInterval* action, float rate);

    float getRate() const { return param_; }
};

} // namespace engine
