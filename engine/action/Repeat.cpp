/*
 * Runs an inner action a set number of times, driven either by frame time through step or by
 * progress through update. Both paths close a round in finishRound, which stops the inner action
 * and starts the next round. Inner calls may change this run, so both note runCount() first and
 * give up when it differs afterwards.
 */
#include "engine/action/Repeat.h"

#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: null action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->setDuration(action->getDuration() * times);
    r->autorelease();
    return r;
}

void Repeat::startWithTarget(Node* target) {
    // A restart in mid-round first stops the inner action, so that it gets its stop before its
    // next start.
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
    count_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

bool Repeat::finishRound(uint32_t run) {
    // Cleared before the inner stop, so that a nested call to stop() does not stop the inner
    // action twice.
    innerRunning_ = false;
    ++count_;
    inner_->stop();
    if (run != runCount()) return false;
    if (count_ < times_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    return true;
}

double Repeat::step(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    const uint32_t run = runCount();
    while (count_ < times_) {
        // Time left over from a finished round goes into the next one, so rounds do not drift with
        // the frame rate.
        dt = inner_->step(dt);
        if (run != runCount()) return 0;
        if (!inner_->isDone()) return 0;
        if (!finishRound(run)) return 0;
    }
    done_ = true;
    return dt;
}

void Repeat::update(float t) {
    if (!target_ || count_ >= times_) return;
    const uint32_t run = runCount();
    const double time = static_cast<double>(t) * duration_;
    const double length = inner_->getDuration();
    if (length <= Scheduler::kEpsilon) {
        // An ease that dips below the start must not set off rounds that take no time.
        if (time < -Scheduler::kEpsilon) return;
        while (count_ < times_) {
            inner_->update(1.0f);
            if (run != runCount()) return;
            if (!finishRound(run)) return;
        }
        return;
    }
    // The round `time` falls in; the last round takes any overshoot.
    double round = std::floor((time + Scheduler::kEpsilon) / length);
    if (round < 0) round = 0;
    // Cannot wrap: with times_ 0 the count test above has already returned.
    const unsigned last = times_ - 1;
    const unsigned target = round >= static_cast<double>(last) ? last : static_cast<unsigned>(round);
    // Skipped rounds are still run to their end. With 3 rounds of 2 seconds, t = 0.75 is 4.5
    // seconds: two rounds finish and the third is placed at 0.5 seconds.
    while (count_ < target) {
        inner_->update(1.0f);
        if (run != runCount()) return;
        if (!finishRound(run)) return;
    }
    // The last round is only placed here, not finished, so its inner stop is left to stop().
    // Finished rounds are not reopened when t goes back.
    inner_->update(progress(time - count_ * length, length));
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
