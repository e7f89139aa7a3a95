#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Ends slowly along a quarter sine.
class EaseSineOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseSineOut* create(ActionInterval* action);

protected:
    float ease(float t) const override;
};

} // namespace engine
