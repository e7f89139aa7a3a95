#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way round, and
// ends on exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    // The turn still to make at t = 0, within [-180, 180].
    float turn_ = 0;
};

} // namespace engine
