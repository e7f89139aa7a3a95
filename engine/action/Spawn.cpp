/*
 * Keeps a running flag for each child and drives the flagged ones by frame time in step or by
 * progress in update. A child that finishes in step is unflagged and stopped while the others go
 * on. Child calls can restart or stop the spawn, so the loops in step and update give up once the
 * run count has changed.
 */
#include "engine/action/Spawn.h"

#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Spawn::create: null action in the list");
            return nullptr;
        }
        longest = std::max(longest, a->getDuration());
    }
    auto* spawn = new Spawn();
    for (FiniteTimeAction* a : actions) spawn->actions_.pushBack(a);
    spawn->running_.assign(actions.size(), 0);
    spawn->setDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::stopChildren() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        // Unflagged before the call, so a nested stop skips this child.
        running_[i] = 0;
        actions_[i]->stop();
    }
}

void Spawn::startWithTarget(Node* target) {
    // Children still flagged from an earlier run are ended before the new one begins.
    stopChildren();
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = 1;
    }
}

double Spawn::step(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    const uint32_t run = runCount();
    bool allDone = true;
    // Among the children ending now, the longest one used the most of dt.
    double unused = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const double left = child->step(dt);
        // The flags now belong to another run, or to none, so nothing more may be changed here.
        if (run != runCount()) return 0;
        if (!child->isDone()) {
            allDone = false;
            continue;
        }
        unused = std::min(unused, left);
        running_[i] = 0;
        child->stop();
        if (run != runCount()) return 0;
    }
    if (!allDone) return 0;
    done_ = true;
    return unused;
}

void Spawn::update(float t) {
    if (!target_) return;
    const uint32_t run = runCount();
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const double length = child->getDuration();
        if (length <= Scheduler::kEpsilon) {
            // Time before the start, as an easing that dips below 0 gives, must not trigger a
            // zero-length child.
            if (time < -Scheduler::kEpsilon) continue;
            child->update(1.0f);
            if (run != runCount()) return;
            running_[i] = 0;
            child->stop();
        } else {
            float p = progress(time, length);
            // Shorter children hold their end; only the longest follows an overshoot.
            if (length < duration_ - Scheduler::kEpsilon) p = std::min(p, 1.0f);
            // A child with a length stays flagged here even at its end, so later progress can
            // still move it back; stopChildren ends it.
            child->update(p);
        }
        if (run != runCount()) return;
    }
}

void Spawn::stop() {
    stopChildren();
    ActionInterval::stop();
}

} // namespace engine
