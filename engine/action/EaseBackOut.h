#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Overshoots the end a little and comes back.
class EaseBackOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBackOut* create(ActionInterval* action);
};

} // namespace engine
