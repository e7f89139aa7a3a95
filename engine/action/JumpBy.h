#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the target by a delta in a number of parabolic hops of the given
// height. Stackable like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 0;
    Vec2 start_;
    Vec2 end_;
    Vec2 drift_;
    Vec2 previous_;
};

} // namespace engine
