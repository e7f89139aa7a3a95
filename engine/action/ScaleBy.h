#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Multiplies the target's scale by a factor, relative to the scale it starts
// with. Stackable: scale changed by others while it runs is kept, and its own
// change (start x (factor - 1)) is added on top.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float factorX_ = 1;
    float factorY_ = 1;
    float startX_ = 1;
    float startY_ = 1;
    float endX_ = 1;
    float endY_ = 1;
    float driftX_ = 0;
    float driftY_ = 0;
    float previousX_ = 1;
    float previousY_ = 1;
};

} // namespace engine
