#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Starts slowly: progress to the power of rate.
class EaseIn : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseIn* create(ActionInterval* action, float rate);

    float getRate() const { return rate_; }

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

} // namespace engine
