#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

// Moves the target to a position. Like MoveBy it keeps moves made by others
// while it runs; left alone, it ends exactly on the position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;

private:
    Vec2 position_;
};

} // namespace engine
