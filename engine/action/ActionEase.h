#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/MoveBy.h"
#include "engine/core/RefPtr.h"

namespace engine {

// The base of the easing wrappers: runs over the inner action's duration and
// places it at eased progress. Subclasses supply only the curve, a pure
// function of progress and the wrapper's parameter (a rate, a period, or none),
// which the step calls directly.
class ActionEase : public ActionInterval {
public:
    using Curve = float (*)(float t, float param);

    void startWithTarget(Node* target) override;
    double step(double dt) final {
        return advance(dt, [this](float t) { place(t); });
    }
    void update(float t) final;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() { stepKind_ = StepKind::Ease; }
    // False (and one log line naming the wrapper) when the action is null.
    bool initWithAction(ActionInterval* action, const char* wrapper, Curve curve, float param = 0);

    float param_ = 0;

private:
    void place(float t) {
        if (!target_) return;
        ActionInterval* inner = inner_.get();
        const float eased = curve_(t, param_);
        // An eased plain move, the usual kind, inline.
        if (inner->getStepKind() == StepKind::Move)
            static_cast<MoveBy*>(inner)->MoveBy::update(eased);
        else
            inner->update(eased);
    }

    Curve curve_ = nullptr;
    RefPtr<ActionInterval> inner_;
};

} // namespace engine
