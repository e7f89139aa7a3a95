/*
 * Keeps the elapsed time and run count of timed actions and turns time into progress.
 */
#include "engine/action/ActionInterval.h"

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
    return advance(dt, [this](float t) { update(t); });
}

float ActionInterval::progress(double local, double length) {
    // Avoids dividing by zero: an empty span counts as finished. Otherwise 0.5 seconds into 2
    // gives 0.25.
    if (length <= 0) return 1.0f;
    if (std::fabs(local) <= Scheduler::kEpsilon) return 0.0f;
    if (std::fabs(local - length) <= Scheduler::kEpsilon) return 1.0f;
    return static_cast<float>(local / length);
}

} // namespace engine
