#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise) from where it starts.
// Stackable: turns made by others while it runs are kept.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0;
    float start_ = 0;
    float end_ = 0;
    float drift_ = 0;
    float previous_ = 0;
};

} // namespace engine
