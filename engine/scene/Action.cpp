#include "engine/scene/Action.h"

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Address checking sees each action as its own allocation; a pool would hide
// a use after free or a leak from it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Never freed: actions held by statics may die after it would have been.
BlockPool& pool() {
    static auto* p = new BlockPool();
    return *p;
}

} // namespace

void* Action::operator new(std::size_t bytes) {
    if constexpr (kPooled) return pool().allocate(bytes);
    return ::operator new(bytes);
}

void Action::operator delete(void* p, std::size_t bytes) noexcept {
    if constexpr (kPooled) {
        pool().deallocate(p, bytes);
        return;
    }
    ::operator delete(p);
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

} // namespace engine
