/*
 * Checks counted repetition by stepping the action by hand, which exposes the unused time, and by
 * running it on a node, which shows positions and call order frame by frame.
 */
#include "engine/action/Repeat.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using actiontest::Calls;

namespace {

class RepeatTest : public actiontest::ActionTest {};

TEST_F(RepeatTest, RunsNTimesAndCarriesLeftoverIntoTheNextRound) {
    int count = 0;
    RefPtr<Repeat> rep(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; })), 3));
    EXPECT_NEAR(rep->getDuration(), 0.3, 1e-6);
    rep->startWithTarget(node_);
    EXPECT_EQ(rep->step(0.25), 0.0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rep->getCompletedRounds(), 2u);
    // The third round still needs 0.05 s, so half of this step comes back unused.
    EXPECT_NEAR(rep->step(0.1), 0.05, 1e-6);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(rep->isDone());
}

TEST_F(RepeatTest, EachRoundMovesOnFromWhereTheLastEnded) {
    node_->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 4));
    frames(9);
    // Nine frames are 0.15 s, one and a half rounds. The other 0.25 s takes 15 frames more.
    EXPECT_NEAR(node_->getPositionX(), 15.0f, 1e-3);
    EXPECT_EQ(framesUntilIdle(node_), 15);
    EXPECT_NEAR(node_->getPositionX(), 40.0f, 1e-3);
}

TEST_F(RepeatTest, ZeroLengthRoundsAllRunInOneFrame) {
    node_->runAction(Sequence::create(Repeat::create(record("r"), 4), record("after")));
    frames(1);
    EXPECT_EQ(calls_, (Calls{"r", "r", "r", "r", "after"}));
}

TEST_F(RepeatTest, ZeroTimesIsDoneAtOnceAndNullIsRefused) {
    RefPtr<Repeat> rep(Repeat::create(record("never"), 0));
    rep->startWithTarget(node_);
    // With no round to run, the whole step is handed back and the child is never started.
    EXPECT_EQ(rep->step(0.2), 0.2);
    EXPECT_TRUE(rep->isDone());
    EXPECT_TRUE(calls_.empty());
    LogCapture log;
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
