#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Changes the target's colour to the given one, channel by channel.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B to_;
    Color3B from_;
};

} // namespace engine
