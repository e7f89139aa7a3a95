/*
 * Passes scaled frame time to the inner action and converts what is left over back to unscaled
 * time.
 */
#include "engine/action/Speed.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        log("Speed::create: null action");
        return nullptr;
    }
    auto* s = new Speed();
    s->inner_ = action;
    s->setSpeed(speed);
    s->autorelease();
    return s;
}

// A NaN fails the comparison too and becomes 0.
void Speed::setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++runs_;
    inner_->startWithTarget(target);
}

double Speed::step(double dt) {
    if (done_ || !target_) return dt;
    const uint32_t run = runs_;
    // Kept from before the call, as the inner step may change the speed and the leftover must be
    // divided by the same value.
    const double speed = speed_;
    const double left = inner_->step(dt * speed);
    if (run != runs_) return 0;
    if (!inner_->isDone()) return 0;
    done_ = true;
    // At speed 2, 0.4 left inside is 0.2 outside.
    return speed > 0 ? left / speed : 0;
}

void Speed::stop() {
    ++runs_;
    inner_->stop();
    Action::stop();
}

double Speed::getDuration() const {
    const double d = inner_->getDuration();
    if (d < 0 || speed_ <= 0) return -1;
    return d / speed_;
}

} // namespace engine
