#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"

#include <cstdint>

namespace engine {

// Runs an action with its frame time multiplied by a speed (2 = twice as fast,
// 0 = held). The speed may change while it runs.
class Speed : public Action {
public:
    // Null (and one log line) when the action is null. Negative speeds count as 0.
    static Speed* create(Action* action, float speed);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    // The inner action's length at the current speed; negative when endless or held.
    double getDuration() const override;

    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    float speed_ = 1;
    uint32_t runs_ = 0;
};

} // namespace engine
