#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

#include <cstdint>

namespace engine {

// Runs an action again and again until stopped; time left over at the end of
// one round goes into the next. A round that takes no time runs once a frame.
class RepeatForever final : public Action {
public:
    // Null (and one log line) when the action is null.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double getDuration() const override { return -1; }
    bool movesOnly() const override { return inner_->movesOnly(); }

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
    // The inner action takes no time: one round a frame.
    bool endless_ = false;
    // Changes on every start and stop; see ActionInterval::runCount.
    uint32_t runs_ = 0;
};

} // namespace engine
