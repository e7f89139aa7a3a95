#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the target to fully transparent from its current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

} // namespace engine
