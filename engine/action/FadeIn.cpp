/*
 * Makes a FadeTo whose end is fixed at opacity 255.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->setDuration(duration);
    a->to_ = 255;
    a->autorelease();
    return a;
}

} // namespace engine
