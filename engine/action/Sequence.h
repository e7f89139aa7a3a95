#pragma once

#include "engine/action/ActionEase.h"
#include "engine/core/RefVector.h"

#include <vector>

namespace engine {

// Runs actions one after another. Each child gets the time the one before it
// left over, so zero-length children (calls, shows, places) run in the same
// frame as the end of what precedes them, in order.
//
// Under an easing the sequence is placed by progress instead; it then only
// moves forward through its children, and the last child alone overshoots.
class Sequence final : public ActionInterval {
public:
    // Null (and one log line) when an action is null. An empty list is done at once.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    void startWithTarget(Node* target) override;
    // In the header, so that a repeat around a sequence steps it inline.
    double step(double dt) override {
        if (done_ || !target_) return dt;
        elapsed_ += dt;
        const uint32_t run = runCount();
        while (FiniteTimeAction* child = current_) {
            // An eased child, the usual kind, by a direct call.
            dt = child->getStepKind() == StepKind::Ease ? static_cast<ActionEase*>(child)->step(dt) : child->step(dt);
            // Either way the frame's time is used up; a running child is the usual case.
            if (!child->isDone() || run != runCount()) return 0;
            if (!finishCurrent(run)) return 0;
        }
        done_ = true;
        return dt;
    }
    void update(float t) override;
    void stop() override;
    bool movesOnly() const override;

    size_t getActionCount() const { return actions_.size(); }

private:
    Sequence() { stepKind_ = StepKind::Sequence; }
    // Ends the current child and moves to the next; false when that stopped this sequence.
    bool finishCurrent(uint32_t run);

    // The child now running, if any; kept apart from the list (and before it,
    // near the fields every step reads) so a step reaches it directly.
    FiniteTimeAction* current_ = nullptr;
    size_t index_ = 0;
    RefVector<FiniteTimeAction> actions_;
    // When each child begins, in seconds from the start of the sequence.
    std::vector<double> starts_;
};

} // namespace engine
