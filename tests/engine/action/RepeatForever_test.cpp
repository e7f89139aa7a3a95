/*
 * Checks endless repetition in two ways: through the node's frame runner, and by calling step()
 * directly, which shows the time handed back. Counting lambdas record how many rounds ran.
 */
#include "engine/action/RepeatForever.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RepeatForeverTest : public actiontest::ActionTest {};

TEST_F(RepeatForeverTest, AZeroLengthActionRunsOncePerFrame) {
    int count = 0;
    node_->runAction(RepeatForever::create(CallFunc::create([&] { ++count; })));
    frames(5);
    EXPECT_EQ(count, 5);
    // The first action is still running, so these 3 frames add 3 from each: 5 + 3 + 3 = 11.
    node_->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++count; }), Show::create())));
    frames(3);
    EXPECT_EQ(count, 5 + 3 + 3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
}

TEST_F(RepeatForeverTest, LeftoverTimeRunsIntoTheNextRound) {
    int count = 0;
    RefPtr<RepeatForever> rep(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++count; }))));
    rep->startWithTarget(node_);
    // Two 0.1 s rounds fit in 0.25 s, and 0.05 s goes into the third. The next steps bring that to
    // 0.09 and then 0.10.
    EXPECT_EQ(rep->step(0.25), 0.0);
    EXPECT_EQ(count, 2);
    rep->step(0.04);
    EXPECT_EQ(count, 2);
    rep->step(0.01);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(rep->isDone());
    EXPECT_LT(rep->getDuration(), 0);
}

TEST_F(RepeatForeverTest, RunsUntilStoppedAndNullIsRefused) {
    RepeatForever* rep = RepeatForever::create(MoveBy::create(0.5f, {10, 0}));
    rep->setTag(7);
    node_->runAction(rep);
    frames(600);
    // 600 frames are 10 s, or 20 rounds of 10 units.
    EXPECT_NEAR(node_->getPositionX(), 200.0f, 1e-2);
    node_->stopActionByTag(7);
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 200.0f, 1e-2);
    LogCapture log;
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
