#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with cleanup (which also
// stops this action and whatever runs it).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;

private:
    bool cleanup_ = true;
};

} // namespace engine
