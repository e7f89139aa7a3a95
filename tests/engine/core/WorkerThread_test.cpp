#include "engine/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using engine::WorkerThread;

namespace {

TEST(WorkerThreadTest, RunsJobsInTheOrderPostedOnOneOtherThread) {
    WorkerThread worker;
    std::vector<int> order;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 50; ++i) {
        worker.post([&, i] {
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
        });
    }
    worker.waitIdle();
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(order, expected);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST(WorkerThreadTest, StopLetsTheRunningJobEndDropsTheRestAndTakesNoMore) {
    WorkerThread worker;
    std::promise<void> started;
    std::atomic<bool> dropped{false};
    std::atomic<int> ran{0};
    worker.post([&] {
        started.set_value();
        // Ends only once stop() has thrown the queued job away.
        while (!dropped) std::this_thread::yield();
        ++ran;
    });
    std::shared_ptr<void> onDrop(nullptr, [&](void*) { dropped = true; });
    worker.post([&ran, onDrop] { ++ran; });
    onDrop.reset();
    started.get_future().wait();
    worker.stop();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ran, 1);
    worker.post([&] { ++ran; });
    worker.waitIdle();
    EXPECT_EQ(ran, 1);
}

TEST(WorkerThreadTest, AWorkerThatNeverHadAJobStopsAtOnce) {
    WorkerThread worker;
    worker.waitIdle();
    worker.stop();
}

} // namespace
