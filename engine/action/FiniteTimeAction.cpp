/*
 * Stores an action's length; NaN becomes 0 too, but with a log line.
 */
#include "engine/action/FiniteTimeAction.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void FiniteTimeAction::setDuration(double seconds) {
    if (std::isnan(seconds)) {
        log("FiniteTimeAction: duration is not a number, using 0");
        seconds = 0;
    }
    duration_ = seconds > 0 ? seconds : 0;
}

} // namespace engine
