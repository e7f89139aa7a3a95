#include "engine/action/RepeatForever.h"

#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->inner_ = action;
    r->autorelease();
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::startWithTarget(target);
    ++runs_;
    endless_ = inner_->getDuration() <= Scheduler::kEpsilon;
    inner_->startWithTarget(target);
    innerRunning_ = true;
}

double RepeatForever::step(double dt) {
    if (!target_) return dt;
    const uint32_t run = runs_;
    for (;;) {
        // A repeated sequence, the usual kind, inline.
        FiniteTimeAction* inner = inner_.get();
        const double left = inner->getStepKind() == StepKind::Sequence ? static_cast<Sequence*>(inner)->step(dt) : inner->step(dt);
        // Either way the frame's time is used up; a running round is the usual case.
        if (!inner->isDone() || run != runs_) return 0;
        innerRunning_ = false;
        inner_->stop();
        if (run != runs_) return 0;
        inner_->startWithTarget(target_);
        innerRunning_ = true;
        // A round that used no time ends the frame; it would otherwise loop here for ever.
        if (endless_ || left <= 0 || left >= dt) return 0;
        dt = left;
    }
}

void RepeatForever::stop() {
    ++runs_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

} // namespace engine
