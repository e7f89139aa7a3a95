#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Bounces to rest at the end.
class EaseBounceOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBounceOut* create(ActionInterval* action);
};

} // namespace engine
