#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Waits; in a sequence, delays what follows.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float /*t*/) override {}
};

} // namespace engine
