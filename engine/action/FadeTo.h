#pragma once

#include "engine/action/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the target's opacity (0-255) to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255;

private:
    uint8_t from_ = 255;
};

} // namespace engine
