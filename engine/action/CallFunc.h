#pragma once

#include "engine/action/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function. The function may remove the target or stop the actions
// running it; whatever encloses it then stops at once.
class CallFunc : public ActionInstant {
public:
    // Null (and one log line) when the function is empty.
    static CallFunc* create(std::function<void()> fn);

    void update(float t) override;

private:
    std::function<void()> fn_;
};

} // namespace engine
