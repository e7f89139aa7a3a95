#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Exponential start and end.
class EaseExponentialInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseExponentialInOut* create(ActionInterval* action);
};

} // namespace engine
