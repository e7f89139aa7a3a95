#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Easing.h"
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

    // Final, with step and update: a subclass only picks the curve, so an
    // easing is as free of callbacks as what it wraps.
    void startWithTarget(Node* target) final;
    double step(double dt) final {
        return advance(dt, [this](float t) { place(t); });
    }
    void update(float t) final;
    void stop() final;
    bool movesOnly() const final { return inner_->movesOnly(); }

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() { stepKind_ = StepKind::Ease; }
    // False (and one log line naming the wrapper) when the action is null.
    bool initWithAction(ActionInterval* action, const char* wrapper, Curve curve, float param = 0);

    float param_ = 0;

    // The half-sine curve, the usual one: the step knows it and computes it
    // inline instead of calling through the pointer.
    static float sineInOutCurve(float t, float) { return Easing::sineInOut(t); }

private:
    void place(float t) {
        if (!target_) return;
        ActionInterval* inner = inner_.get();
        const float eased = curve_ == &sineInOutCurve ? Easing::sineInOut(t) : curve_(t, param_);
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
