#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts fast and slows down exponentially.
class EaseExponentialOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseExponentialOut* create(ActionInterval* action);
};

} // namespace engine
