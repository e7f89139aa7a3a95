#include "engine/action/ActionInstant.h"

namespace engine {

double ActionInstant::step(double dt) {
    if (done_ || !target_) return dt;
    // Set first: the update may run a callback that restarts this action.
    done_ = true;
    update(1.0f);
    return dt;
}

} // namespace engine
