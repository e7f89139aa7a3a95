#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an action a number of times; time left over at the end of one round
// goes into the next.
class Repeat : public ActionInterval {
public:
    // Null (and one log line) when the action is null. Zero times is done at once.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void update(float t) override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }
    // Rounds finished so far.
    unsigned getCompletedRounds() const { return count_; }

private:
    // Ends the current round and starts the next, if any; false when that stopped this action.
    bool finishRound(uint32_t run);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned count_ = 0;
    bool innerRunning_ = false;
};

} // namespace engine
