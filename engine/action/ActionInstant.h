#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// An action of no length: it applies on its first step and hands back the
// whole frame time, so what follows it runs in the same frame.
class ActionInstant : public FiniteTimeAction {
public:
    double step(double dt) override;
};

} // namespace engine
