#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
};

} // namespace engine
