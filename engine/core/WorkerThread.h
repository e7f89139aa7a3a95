#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One background thread that runs jobs in the order they were posted; it
// starts with the first job. Jobs touch no engine objects: they hand their
// results to the main thread through MainQueue.
class WorkerThread {
public:
    WorkerThread() = default;
    // Stops: jobs not started yet are dropped, the one running is waited for.
    ~WorkerThread() { stop(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Dropped once the worker is stopped.
    void post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests).
    void waitIdle();
    void stop();

private:
    void run();

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
};

} // namespace engine
