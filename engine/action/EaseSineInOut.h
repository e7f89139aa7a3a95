#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts and ends slowly along a half sine.
class EaseSineInOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseSineInOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
