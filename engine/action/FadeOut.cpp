/*
 * Makes a FadeTo whose end is fixed at opacity 0.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->setDuration(duration);
    a->to_ = 0;
    a->autorelease();
    return a;
}

} // namespace engine
