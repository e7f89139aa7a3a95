#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// An action spread over its duration. step() adds the frame time and maps it
// to progress; on the first step where the elapsed time reaches the duration
// (less 1e-6) it applies update(1) and hands back the time it did not need.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;

    double getElapsed() const { return elapsed_; }

protected:
    // Changes on every start and stop. Composites compare it around calls into
    // their children: a changed value means a callback stopped (or restarted)
    // this action, and it must not touch the target or its children again.
    uint32_t runCount() const { return runs_; }
    // Progress for `local` seconds into `length`, snapped to 0 and 1 at the ends.
    static float progress(double local, double length);
    // The timing rule of step(), placing through `place` instead of the virtual
    // update: a subclass that knows what it places steps without that call.
    template <class Place>
    double advance(double dt, Place&& place) {
        if (done_ || !target_) return dt;
        elapsed_ += dt;
        if (elapsed_ >= duration_ - Scheduler::kEpsilon) {
            // Worked out before placing: a callback there may restart this action.
            const double unused = std::max(0.0, elapsed_ - duration_);
            done_ = true;
            place(1.0f);
            return unused;
        }
        place(static_cast<float>(elapsed_ / duration_));
        return 0;
    }

    double elapsed_ = 0;

private:
    uint32_t runs_ = 0;
};

} // namespace engine
