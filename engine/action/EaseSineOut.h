#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Ends slowly along a quarter sine.
class EaseSineOut final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseSineOut* create(ActionInterval* action);
};

} // namespace engine
