/*
 * Checks that the wrapper scales the time its inner action receives, finite or endless, and
 * converts durations and unused time back to frame time.
 */
#include "engine/action/Speed.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SpeedTest : public actiontest::ActionTest {};

TEST_F(SpeedTest, MultipliesTheFrameTime) {
    node_->runAction(Speed::create(MoveBy::create(1, {60, 0}), 2));
    // 15 frames at double speed are half a second of the inner move.
    frames(15);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(framesUntilIdle(node_), 15);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
}

TEST_F(SpeedTest, SpeedCanChangeWhileRunning) {
    Speed* speed = Speed::create(MoveBy::create(1, {60, 0}), 1);
    node_->runAction(speed);
    frames(30);
    // Speed 0 holds the move at 30; half speed then adds 15 in 30 frames. A negative speed is
    // stored as 0.
    speed->setSpeed(0);
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    speed->setSpeed(0.5f);
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 45.0f, 1e-3);
    speed->setSpeed(-3);
    EXPECT_EQ(speed->getSpeed(), 0.0f);
}

TEST_F(SpeedTest, LeftoverIsInFrameTime) {
    RefPtr<Speed> speed(Speed::create(DelayTime::create(0.1f), 4));
    EXPECT_NEAR(speed->getDuration(), 0.025, 1e-6);
    speed->startWithTarget(node_);
    // The inner action gets 0.2 s and leaves 0.1, which is 0.025 s of frame time at speed 4.
    EXPECT_NEAR(speed->step(0.05), 0.025, 1e-6);
    EXPECT_TRUE(speed->isDone());
}

TEST_F(SpeedTest, WrapsAnEndlessAction) {
    int count = 0;
    node_->runAction(Speed::create(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }))), 3));
    frames(60);
    EXPECT_EQ(count, 30);
    LogCapture log;
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
