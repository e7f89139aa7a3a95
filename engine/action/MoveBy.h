#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

// Moves the target by a delta. Stackable: each step keeps whatever moved the
// node since the last step (another MoveBy, the node's own update) and adds
// its own progress on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    // In the header, so that an easing around a plain MoveBy places it inline.
    void update(float t) override { place(t, {}); }

protected:
    // Places the target at progress t plus offset, on top of what moved it since the last step.
    void place(float t, Vec2 offset) {
        if (!target_) return;
        drift_ += target_->getPosition() - previous_;
        const Vec2 p{along(start_.x, end_.x, t) + offset.x + drift_.x, along(start_.y, end_.y, t) + offset.y + drift_.y};
        target_->setPosition(p);
        previous_ = p;
    }

    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;

private:
    // std::lerp, with the axis a move does not change (most moves keep one)
    // skipped: for finite t it gives a there too, and the sums the position is
    // made of come out the same.
    static float along(float a, float b, float t) { return a == b ? a : std::lerp(a, b, t); }

    Vec2 drift_;
    Vec2 previous_;
};

} // namespace engine
