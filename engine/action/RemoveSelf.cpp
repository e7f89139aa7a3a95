/*
 * Takes the target out of its parent as its last act, so no member is read after cleanup.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    a->autorelease();
    return a;
}

void RemoveSelf::update(float /*t*/) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
