#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts fast and slows down exponentially.
class EaseExponentialOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseExponentialOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
