#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Bounces at both ends.
class EaseBounceInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBounceInOut* create(ActionInterval* action);
};

} // namespace engine
