/*
 * Checks that children start together and that the group lasts as long as its longest child.
 * Recorded calls show when the group lets a following action run, and direct steps show the time
 * it hands back.
 */
#include "engine/action/Spawn.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using actiontest::Calls;

namespace {

class SpawnTest : public actiontest::ActionTest {};

TEST_F(SpawnTest, EndsWithItsLongestChild) {
    node_->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.2f, {10, 0}), ScaleTo::create(0.5f, 2), Sequence::create(DelayTime::create(0.1f), record("short"))),
        record("after")));
    // The move ends on frame 12, but the scale needs 30, so "after" must still be waiting at frame
    // 29.
    frames(12);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_EQ(calls_, (Calls{"short"}));
    frames(17);
    EXPECT_TRUE(calls_.size() == 1);
    frames(1);
    EXPECT_EQ(node_->getScale(), 2.0f);
    EXPECT_EQ(calls_, (Calls{"short", "after"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, HandsBackTheLeftoverOfTheLongestChild) {
    RefPtr<Spawn> spawn(Spawn::create(DelayTime::create(0.3f), DelayTime::create(0.1f), DelayTime::create(0.2f)));
    // 0.3f widened to double is not equal to 0.3, so the expected value takes the same path.
    EXPECT_EQ(spawn->getDuration(), static_cast<double>(0.3f));
    spawn->startWithTarget(node_);
    EXPECT_EQ(spawn->step(0.15), 0.0);
    // 0.4 s in all against a longest child of 0.3 leaves 0.1.
    EXPECT_NEAR(spawn->step(0.25), 0.1, 1e-6);
    EXPECT_TRUE(spawn->isDone());
}

TEST_F(SpawnTest, ZeroLengthChildrenRunAtOnceAndAnEmptySpawnIsDone) {
    RefPtr<Spawn> spawn(Spawn::create(record("a"), record("b")));
    spawn->startWithTarget(node_);
    EXPECT_EQ(spawn->step(0.05), 0.05);
    EXPECT_EQ(calls_, (Calls{"a", "b"}));
    RefPtr<Spawn> empty(Spawn::create(std::vector<FiniteTimeAction*>{}));
    empty->startWithTarget(node_);
    EXPECT_EQ(empty->step(0.05), 0.05);
    LogCapture log;
    EXPECT_EQ(Spawn::create(record("x"), nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
