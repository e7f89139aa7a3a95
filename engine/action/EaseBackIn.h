#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Pulls back a little before it starts.
class EaseBackIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBackIn* create(ActionInterval* action);
};

} // namespace engine
