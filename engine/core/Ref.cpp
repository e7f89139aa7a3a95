#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <unordered_map>

namespace engine {

namespace {

// Main thread only, as weak references are. Never freed: objects held by
// statics may die after it would have been.
std::unordered_map<const Ref*, std::shared_ptr<Ref*>>& weakSlots() {
    static auto* slots = new std::unordered_map<const Ref*, std::shared_ptr<Ref*>>();
    return *slots;
}

} // namespace

Ref::~Ref() {
    if (!hasWeakSlot_) return;
    auto it = weakSlots().find(this);
    *it->second = nullptr;
    weakSlots().erase(it);
}

void Ref::destroy() {
    // Weak references read null from the start of destruction, so nothing the
    // destructors set off can reach a half-destroyed object through them.
    if (hasWeakSlot_) *weakSlots().at(this) = nullptr;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

const std::shared_ptr<Ref*>& Ref::weakSlot() {
    std::shared_ptr<Ref*>& slot = weakSlots()[this];
    if (!hasWeakSlot_) {
        slot = std::make_shared<Ref*>(this);
        hasWeakSlot_ = true;
    }
    return slot;
}

} // namespace engine
