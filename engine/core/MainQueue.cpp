/*
 * Collects tasks under a mutex and runs them in posting order on the thread that calls drain().
 */
#include "engine/core/MainQueue.h"

namespace engine {

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(fn));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch out lets tasks run without the lock, so a task can call post() itself.
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        task();
    }
}

size_t MainQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace engine
