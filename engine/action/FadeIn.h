#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades the target to fully opaque from its current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

} // namespace engine
