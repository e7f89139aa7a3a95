#include "engine/core/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using engine::WorkerThread;

namespace {

// Runs body on a thread of its own and tells whether it ended in time, so a
// stop that hangs fails the test instead of stalling the suite. On a timeout
// the thread is left behind: the body must own everything it touches.
::testing::AssertionResult endsWithin(std::chrono::seconds limit, std::function<void()> body) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([done, body = std::move(body)] {
        body();
        done->set_value();
    }).detach();
    if (ended.wait_for(limit) == std::future_status::ready) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still running after " << limit.count() << " s";
}

constexpr std::chrono::seconds kHangLimit{10};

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
    EXPECT_TRUE(endsWithin(kHangLimit, [] {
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
    }));
}

TEST(WorkerThreadTest, AWorkerThatNeverHadAJobStopsAtOnce) {
    EXPECT_TRUE(endsWithin(kHangLimit, [] {
        WorkerThread worker;
        worker.waitIdle();
        worker.stop();
    }));
}

} // namespace
