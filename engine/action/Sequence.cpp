/*
 * Builds a timeline of child start times and keeps one child running at a time. Progress given to
 * update is turned into seconds and walked through the children, with finishCurrent stopping one
 * and starting the next. Child calls can restart or stop the sequence, so the run count taken
 * beforehand is compared after them.
 */
#include "engine/action/Sequence.h"

#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"

#include <utility>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Sequence::create: null action in the list");
            return nullptr;
        }
    }
    auto* seq = new Sequence();
    for (FiniteTimeAction* a : actions) {
        seq->actions_.pushBack(a);
        // Lengths 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
        seq->starts_.push_back(total);
        total += a->getDuration();
    }
    seq->setDuration(total);
    seq->autorelease();
    return seq;
}

void Sequence::startWithTarget(Node* target) {
    // Cleared before the call, so a stop made from inside it finds no child to stop again.
    if (FiniteTimeAction* running = std::exchange(current_, nullptr)) running->stop();
    ActionInterval::startWithTarget(target);
    index_ = 0;
    if (!actions_.empty()) {
        current_ = actions_[0];
        current_->startWithTarget(target);
    }
}

bool Sequence::finishCurrent(uint32_t run) {
    FiniteTimeAction* child = std::exchange(current_, nullptr);
    // Advanced before stop(), because a restart from there sets the index back to 0 and must not
    // be moved on.
    ++index_;
    child->stop();
    if (run != runCount()) return false;
    if (index_ < actions_.size()) {
        current_ = actions_[index_];
        current_->startWithTarget(target_);
    }
    return true;
}

void Sequence::update(float t) {
    if (!target_) return;
    const uint32_t run = runCount();
    const double time = static_cast<double>(t) * duration_;
    // With lengths 1, 0 and 2, t = 0.5 means 1.5 s: the first two are finished in turn and the
    // third is placed 0.5 s in.
    while (FiniteTimeAction* child = current_) {
        const double length = child->getDuration();
        const double local = time - starts_[index_];
        if (length <= Scheduler::kEpsilon) {
            // Zero-length children apply once their turn has come.
            if (local < -Scheduler::kEpsilon) return;
            child->update(1.0f);
        } else if (index_ + 1 == actions_.size() || local < length - Scheduler::kEpsilon) {
            child->update(progress(local, length));
            return;
        } else {
            child->update(1.0f);
        }
        if (run != runCount()) return;
        if (!finishCurrent(run)) return;
    }
}

bool Sequence::movesOnly() const {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!actions_[i]->movesOnly()) return false;
    }
    return true;
}

void Sequence::stop() {
    if (FiniteTimeAction* running = std::exchange(current_, nullptr)) running->stop();
    ActionInterval::stop();
}

} // namespace engine
