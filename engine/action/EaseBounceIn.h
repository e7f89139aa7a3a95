#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Bounces off the start before it goes.
class EaseBounceIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBounceIn* create(ActionInterval* action);
};

} // namespace engine
