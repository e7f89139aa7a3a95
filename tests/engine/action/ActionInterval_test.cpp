/*
 * Checks the timing of interval actions: the frame on which they end, the time they hand back, and
 * what zero, negative or NaN durations and a missing target do. Some tests let the node run the
 * action and count frames; others call startWithTarget and step themselves, because only then is
 * the return value visible, the part of dt that the action did not use.
 */
#include "engine/action/ActionInterval.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using engine::DelayTime;
using engine::MoveBy;
using engine::Vec2;

namespace {

class ActionIntervalTest : public actiontest::ActionTest {};

TEST_F(ActionIntervalTest, EndsOnTheFirstFrameThatReachesTheDuration) {
    struct Case {
        float duration;
        double dt;
        int frame;
    };
    // With 0.25 s in steps of 0.1 s, two steps reach only 0.2, so the third ends it. Where the
    // steps fit exactly, as twelve of 1/60 in 0.2, rounding must not cost an extra frame.
    const Case cases[] = {
        {0.2f, 1.0 / 60, 12}, {0.5f, 1.0 / 60, 30}, {1.0f, 1.0 / 7, 7},
        {0.1f, 1.0 / 30, 3},  {0.25f, 0.1, 3},      {1.0f / 3, 1.0 / 60, 20},
    };
    for (const Case& c : cases) {
        node_->setPosition(0, 0);
        node_->runAction(MoveBy::create(c.duration, {120, 0}));
        int frame = framesUntilIdle(node_, c.dt);
        EXPECT_EQ(frame, c.frame) << "duration " << c.duration << " dt " << c.dt;
        // An exact comparison: the last step lands on the end point, without rounding left over
        // from the steps before.
        EXPECT_EQ(node_->getPositionX(), 120.0f) << "duration " << c.duration;
    }
}

TEST_F(ActionIntervalTest, MoveByPointTwoIsStillRunningOnFrameEleven) {
    node_->runAction(MoveBy::create(0.2f, {120, -60}));
    frames(11);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // Eleven of twelve frames are 11/12 of the way: 120 * 11/12 = 110 and -60 * 11/12 = -55.
    EXPECT_NEAR(node_->getPositionX(), 110.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), -55.0f, 1e-3);
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPosition(), Vec2(120, -60));
}

TEST_F(ActionIntervalTest, FirstStepsOnTheFrameAfterItWasStarted) {
    node_->runAction(MoveBy::create(0.5f, {30, 0}));
    EXPECT_EQ(node_->getPositionX(), 0.0f);
    frames(1);
    // One frame is 1/60 s, a thirtieth of 0.5 s, and so 1 of the 30 units.
    EXPECT_NEAR(node_->getPositionX(), 1.0f, 1e-4);
}

TEST_F(ActionIntervalTest, StepHandsBackTheTimeItDidNotUse) {
    // Stepped by hand, the action is not held by any node, so the RefPtr keeps it alive.
    engine::RefPtr<MoveBy> move(MoveBy::create(0.2f, {100, 0}));
    move->startWithTarget(node_);
    // 0.15 of 0.2 s is three quarters of the way, 75 units, and the whole step is used up.
    EXPECT_EQ(move->step(0.15), 0.0);
    EXPECT_FALSE(move->isDone());
    EXPECT_NEAR(node_->getPositionX(), 75.0f, 1e-4);
    // The total is now 0.25 s, 0.05 more than the duration, and that rest comes back.
    EXPECT_NEAR(move->step(0.1), 0.05, 1e-7);  // 0.2f is a little over 0.2
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    // Within the 1e-6 tolerance the action is done but hands back nothing.
    engine::RefPtr<DelayTime> wait(DelayTime::create(0.3f));
    wait->startWithTarget(node_);
    EXPECT_EQ(wait->step(0.3 - 5e-7), 0.0);
    EXPECT_TRUE(wait->isDone());
}

TEST_F(ActionIntervalTest, ZeroDurationAppliesAtOnceAndReturnsAllOfDt) {
    engine::RefPtr<MoveBy> move(MoveBy::create(0, {7, 8}));
    move->startWithTarget(node_);
    EXPECT_EQ(move->step(0.25), 0.25);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));

    // Run by the node, even an action of no length waits for the next frame; it then adds to the
    // (7, 8) reached above.
    node_->runAction(MoveBy::create(0, {1, 1}));
    frames(1);
    EXPECT_EQ(node_->getPosition(), Vec2(8, 9));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, NegativeDurationCountsAsZero) {
    DelayTime* wait = DelayTime::create(-2.0f);
    EXPECT_EQ(wait->getDuration(), 0.0);
    engine::LogCapture log;
    // NaN also becomes 0, but with a log line. The capture starts after the -2 case, so it counts
    // this line alone.
    EXPECT_EQ(DelayTime::create(std::numeric_limits<float>::quiet_NaN())->getDuration(), 0.0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ActionIntervalTest, WithoutATargetNothingHappensAndTheTimeComesBack) {
    using namespace engine;
    Action* actions[] = {
        MoveBy::create(1, {1, 1}), MoveTo::create(1, {1, 1}), JumpBy::create(1, {1, 1}, 5, 2),
        BezierBy::create(1, {}), BezierTo::create(1, {}), ScaleTo::create(1, 2), ScaleBy::create(1, 2),
        RotateTo::create(1, 9), RotateBy::create(1, 9), FadeTo::create(1, 9), FadeIn::create(1),
        FadeOut::create(1), TintTo::create(1, {}), Blink::create(1, 2), Show::create(), Hide::create(),
        Place::create({}), RemoveSelf::create(), CallFunc::create([] { FAIL() << "called without a target"; }),
        Sequence::create(MoveBy::create(1, {}), DelayTime::create(1)), Spawn::create(MoveBy::create(1, {})),
        Repeat::create(MoveBy::create(1, {}), 2), RepeatForever::create(MoveBy::create(1, {})),
        Speed::create(MoveBy::create(1, {}), 2), EaseSineIn::create(MoveBy::create(1, {})),
    };
    for (Action* a : actions) {
        // Actions that wrap others must pass the missing target through too: each hands back the
        // full 0.5, and stop has to cope with an action that never had a node.
        a->startWithTarget(nullptr);
        EXPECT_EQ(a->step(0.5), 0.5);
        a->stop();
    }
}

TEST_F(ActionIntervalTest, RestartingBeginsAgainFromTheCurrentState) {
    engine::RefPtr<MoveBy> move(MoveBy::create(0.1f, {10, 0}));
    node_->runAction(move.get());
    frames(6);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    // The finished action starts over from x = 10 with its elapsed time back at 0: three of its
    // six frames give 15 and 0.05 s, all six give 20.
    node_->runAction(move.get());
    frames(3);
    EXPECT_NEAR(node_->getPositionX(), 15.0f, 1e-4);
    EXPECT_NEAR(move->getElapsed(), 0.05, 1e-9);
    frames(3);
    EXPECT_EQ(node_->getPositionX(), 20.0f);
}

} // namespace
