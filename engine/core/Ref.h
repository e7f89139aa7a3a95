#pragma once

#include <cassert>
#include <memory>

namespace engine {

// Intrusive reference count. A new object starts at one reference, owned by
// whoever created it; factories hand that reference to the autorelease pool,
// which gives it up at the end of the frame.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every action step and timer call takes and drops a reference.
    void retain() {
        assert(refs_ > 0);
        ++refs_;
    }
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) destroy();
    }
    Ref* autorelease();
    int referenceCount() const { return refs_; }

    // The slot weak references read; it is cleared when the object dies.
    const std::shared_ptr<Ref*>& weakSlot();

private:
    void destroy();

    int refs_ = 1;
    // Whether the object has a weak slot. The slot itself lives in a side table:
    // few objects are ever weakly referenced, and the ones every frame walks
    // (nodes, actions) stay small.
    bool hasWeakSlot_ = false;
};

// Creates an object and hands its first reference to the autorelease pool.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    obj->autorelease();
    return obj;
}

} // namespace engine
