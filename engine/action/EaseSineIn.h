#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts slowly along a quarter sine.
class EaseSineIn final : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseSineIn* create(ActionInterval* action);
};

} // namespace engine
