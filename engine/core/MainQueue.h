#pragma once

#include "engine/core/RefPtr.h"

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Work other threads hand to the main thread; drained at the start of each frame, in order.
class MainQueue {
public:
    static MainQueue& instance();

    void post(std::function<void()> fn);
    // Runs fn(target) on the main thread, or drops it when the target is gone by
    // then. Make the WeakRef on the main thread, before handing it to a worker.
    template <class T, class Fn>
    void postFor(WeakRef<T> target, Fn fn) {
        post([target = std::move(target), fn = std::move(fn)]() mutable {
            if (T* alive = target.get()) fn(alive);
        });
    }
    // Runs what was posted before the call; what those tasks post runs next frame.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
