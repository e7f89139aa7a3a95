/*
 * Makes a wait that carries a duration and changes nothing itself.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->setDuration(duration);
    a->autorelease();
    return a;
}

} // namespace engine
