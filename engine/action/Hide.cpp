/*
 * Hides the target whatever the progress given, and does nothing when there is no target.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float /*t*/) {
    if (target_) target_->setVisible(false);
}

} // namespace engine
