/*
 * Checks that functions posted through NativeCalls from any thread wait in a queue until the
 * Director's main loop runs them, in order and on the loop's own thread. Each test posts, runs one
 * or more frames and compares what happened.
 */
#include "engine/platform/NativeCalls.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <thread>

using engine::Director;
using engine::NativeCalls;

namespace {

class NativeCallsTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
};

TEST_F(NativeCallsTest, ACallFromAnotherThreadTakesEffectAtTheNextFrame) {
    std::vector<std::string> applied;
    std::vector<std::thread::id> threads;
    std::thread activity([&] {
        NativeCalls::post([&] { applied.push_back("setModel"); threads.push_back(std::this_thread::get_id()); });
        NativeCalls::post([&] { applied.push_back("setUDID"); threads.push_back(std::this_thread::get_id()); });
    });
    activity.join();
    // The posting thread has finished, yet nothing has run. The functions refer to these local
    // vectors, so the frame must run before the test returns.
    EXPECT_TRUE(applied.empty());

    Director::instance().mainLoop(1.0 / 60);
    EXPECT_EQ(applied, (std::vector<std::string>{"setModel", "setUDID"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
}

TEST_F(NativeCallsTest, ACallMadeDuringAFrameWaitsForTheNextQueueDrain) {
    std::vector<std::string> events;
    uint64_t frame = 0;
    Director::instance().getScheduler().schedule(
        [&](float) {
            events.push_back("timer " + std::to_string(frame));
            if (frame == 2) {
                std::thread activity([&] { NativeCalls::post([&] { events.push_back("call " + std::to_string(frame)); }); });
                activity.join();
            }
        },
        nullptr, 0, "tick");
    // The queue is drained before the timers. The call posted by the timer in frame 2 runs at the
    // start of frame 3, and since it reads frame by reference when it runs, it reports "call 3"
    // ahead of "timer 3".
    for (frame = 1; frame <= 3; ++frame) Director::instance().mainLoop(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"timer 1", "timer 2", "call 3", "timer 3"}));
}

TEST_F(NativeCallsTest, AnEmptyCallIsIgnored) {
    engine::LogCapture capture;
    NativeCalls::post(nullptr);
    Director::instance().mainLoop(1.0 / 60);
    EXPECT_EQ(capture.take(), std::vector<std::string>{"NativeCalls: ignoring an empty call"});
}

} // namespace
