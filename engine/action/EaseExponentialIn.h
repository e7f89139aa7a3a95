#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts very slowly, then speeds up exponentially.
class EaseExponentialIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseExponentialIn* create(ActionInterval* action);
};

} // namespace engine
