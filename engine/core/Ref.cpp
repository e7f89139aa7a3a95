#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (slot_) {
        *slot_ = nullptr;
    }
}

void Ref::destroy() {
    // Weak references read null from the start of destruction, so nothing the
    // destructors set off can reach a half-destroyed object through them.
    if (slot_) *slot_ = nullptr;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

const std::shared_ptr<Ref*>& Ref::weakSlot() {
    if (!slot_) {
        slot_ = std::make_shared<Ref*>(this);
    }
    return slot_;
}

} // namespace engine
