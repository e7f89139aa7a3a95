#pragma once

#include "engine/action/ActionEase.h"
#include "engine/action/Easing.h"

namespace engine {

// Overshoots and settles like a spring.
class EaseElasticOut : public ActionEase {
public:
    // Null (and one log line) when the action is null.
    static EaseElasticOut* create(ActionInterval* action, float period = Easing::kElasticPeriod);

    float getPeriod() const { return period_; }

protected:
    float ease(float t) const override;

private:
    float period_ = Easing::kElasticPeriod;
};

} // namespace engine
