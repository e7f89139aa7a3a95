#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBackOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
