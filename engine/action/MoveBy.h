#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the target by a delta. Stackable: each step keeps whatever moved the
// node since the last step (another MoveBy, the node's own update) and adds
// its own progress on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Places the target at progress t plus offset, on top of what moved it since the last step.
    void place(float t, Vec2 offset);

    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;

private:
    Vec2 drift_;
    Vec2 previous_;
};

} // namespace engine
