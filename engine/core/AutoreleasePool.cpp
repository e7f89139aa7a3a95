/*
 * Queues object pointers and calls release() once per entry in drain(), so an object added twice
 * is released twice.
 */
#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
    // A destructor may autorelease more objects; those are drained too.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Swapped out first, because a release() that leads to add() would otherwise grow the
        // vector being looped over.
        batch.swap(objects_);
        for (Ref* obj : batch) {
            obj->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

} // namespace engine
