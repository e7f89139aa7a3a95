#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts and ends slowly along a half sine.
class EaseSineInOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseSineInOut* create(ActionInterval* action);
};

} // namespace engine
