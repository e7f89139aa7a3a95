#pragma once

#include "engine/scene/Action.h"

namespace engine {

// An action with a known length. Besides stepping by frame time it can be
// placed at a point of its run (update), which is how easings drive what they wrap.
class FiniteTimeAction : public Action {
public:
    double getDuration() const override { return duration_; }
    // Sets the state for progress t (0 = start, 1 = end; easings may go beyond).
    virtual void update(float t) = 0;

protected:
    // Negative lengths count as 0: a wait that is already over.
    void setDuration(double seconds);

    double duration_ = 0;
};

} // namespace engine
