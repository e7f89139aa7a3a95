#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Ends slowly: progress to the power of 1 / rate.
class EaseOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseOut* create(ActionInterval* action, float rate);

    float getRate() const { return param_; }
};

} // namespace engine
