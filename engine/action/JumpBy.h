#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

// Moves the target by a delta in a number of parabolic hops of the given
// height. Stackable like MoveBy.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void update(float t) override;

private:
    float height_ = 0;
    int jumps_ = 0;
};

} // namespace engine
