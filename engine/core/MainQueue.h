#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work other threads hand to the main thread; drained at the start of each frame, in order.
class MainQueue {
public:
    static MainQueue& instance();

    void post(std::function<void()> fn);
    // Runs what was posted before the call; what those tasks post runs next frame.
    void drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine
