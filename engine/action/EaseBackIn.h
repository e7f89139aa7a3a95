#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Pulls back a little before it starts.
class EaseBackIn : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBackIn* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
