/*
 * Wraps an action so that its progress follows a curve. The inner action is started and stopped
 * along with the wrapper but never stepped: only its update is called, with eased progress.
 */
#include "engine/action/ActionEase.h"

#include "engine/core/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action, const char* wrapper, Curve curve, float param) {
    if (!action) {
        log("%s::create: null action", wrapper);
        return false;
    }
    inner_ = action;
    curve_ = curve;
    param_ = param;
    setDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) { place(t); }

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

} // namespace engine
