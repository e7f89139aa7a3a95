#include "engine/action/ActionInterval.h"

#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    ++runs_;
}

void ActionInterval::stop() {
    ++runs_;
    FiniteTimeAction::stop();
}

double ActionInterval::step(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - Scheduler::kEpsilon) {
        // Worked out before update: a callback there may restart this action.
        const double unused = std::max(0.0, elapsed_ - duration_);
        done_ = true;
        update(1.0f);
        return unused;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

float ActionInterval::progress(double local, double length) {
    if (length <= 0) return 1.0f;
    if (std::fabs(local) <= Scheduler::kEpsilon) return 0.0f;
    if (std::fabs(local - length) <= Scheduler::kEpsilon) return 1.0f;
    return static_cast<float>(local / length);
}

} // namespace engine
