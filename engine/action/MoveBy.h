#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>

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
    // Only a plain MoveBy: subclasses place in their own way.
    bool movesOnly() const override { return stepKind_ == StepKind::Move; }

protected:
    // Places the target at progress t plus offset, on top of what moved it since the last step.
    void place(float t, Vec2 offset) {
        if (!target_) return;
        drift_ += target_->getPosition() - previous_;
        const Vec2 p{along(start_.x, end_.x, spanX_, wayX_, t) + offset.x + drift_.x,
                     along(start_.y, end_.y, spanY_, wayY_, t) + offset.y + drift_.y};
        target_->setPosition(p);
        previous_ = p;
    }

    // Sets where the move runs from and to; placing reads them through here only.
    void setEnds(Vec2 start, Vec2 end) {
        start_ = start;
        end_ = end;
        wayX_ = wayOf(start.x, end.x);
        wayY_ = wayOf(start.y, end.y);
        spanX_ = end.x - start.x;
        spanY_ = end.y - start.y;
    }

    Vec2 delta_;

private:
    // What std::lerp(a, b, t) does for given ends, fixed when the move starts:
    // the axis a move does not change (most moves keep one) is skipped, as for
    // finite t it gives a there too and the sums the position is made of come
    // out the same.
    enum class Way : uint8_t { Fixed, AcrossZero, Rising, Falling };
    static Way wayOf(float a, float b) {
        if (a == b) return Way::Fixed;
        if ((a <= 0 && b >= 0) || (a >= 0 && b <= 0)) return Way::AcrossZero;
        return b > a ? Way::Rising : Way::Falling;
    }
    // std::lerp's own steps, with its tests of the ends and b - a worked out before.
    static float along(float a, float b, float span, Way way, float t) {
        switch (way) {
        case Way::Fixed: return a;
        case Way::AcrossZero: return t * b + (1 - t) * a;
        default: break;
        }
        if (t == 1) return b;
        const float x = a + t * span;
        return (t > 1) == (way == Way::Rising) ? (b < x ? x : b) : (b > x ? x : b);
    }

    Vec2 start_;
    Vec2 end_;
    Vec2 drift_;
    Vec2 previous_;
    float spanX_ = 0;
    float spanY_ = 0;
    Way wayX_ = Way::Fixed;
    Way wayY_ = Way::Fixed;
};

} // namespace engine
