#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Bounces to rest at the end.
class EaseBounceOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseBounceOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
