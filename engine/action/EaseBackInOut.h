#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBackInOut* create(ActionInterval* action);
};

} // namespace engine
