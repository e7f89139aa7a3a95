// How running actions meet the rest of the frame: tags, node pause, nodes
// outside the running scene, the time scale.

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ActionRunningTest : public actiontest::ActionTest {};

TEST_F(ActionRunningTest, StopActionByTagStopsOnlyThatAction) {
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(3);
    node_->runAction(move);
    node_->runAction(MoveBy::create(1, {0, 60}));
    frames(30);
    EXPECT_EQ(node_->getActionByTag(3), move);
    node_->stopActionByTag(3);
    EXPECT_EQ(node_->getActionByTag(3), nullptr);
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(node_->getPositionY(), 60.0f);
}

TEST_F(ActionRunningTest, PauseHoldsTheActionsItFindsAndResumeContinuesThem) {
    node_->runAction(MoveBy::create(0.5f, {60, 0}));
    frames(15);
    node_->pause();
    // Started after the pause: not part of the snapshot, so it runs.
    node_->runAction(MoveBy::create(0.25f, {0, 30}));
    frames(20);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(node_->getPositionY(), 30.0f);
    node_->resume();
    frames(14);
    EXPECT_NEAR(node_->getPositionX(), 58.0f, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node_->getPositionX(), 60.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunningTest, ANodeOutsideTheRunningSceneDoesNotAdvance) {
    RefPtr<Node> loose(Node::create());
    loose->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), record("done")));
    frames(30);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    EXPECT_TRUE(calls_.empty());
    scene_->addChild(loose.get());
    frames(5);
    EXPECT_NEAR(loose->getPositionX(), 25.0f / 3, 1e-3);
    frames(1);
    EXPECT_EQ(calls_, (actiontest::Calls{"done"}));
    // Taken out again without cleanup, it holds where it is.
    loose->runAction(MoveBy::create(0.1f, {10, 0}));
    loose->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_EQ(loose->getPositionX(), 10.0f);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionRunningTest, TimeScaleStretchesEveryAction) {
    director().getScheduler().setTimeScale(0.2f);
    node_->runAction(MoveBy::create(0.2f, {100, 0}));
    frames(59);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node_->getPositionX(), 100.0f * 59 / 60, 1e-2);
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
}

TEST_F(ActionRunningTest, DirectorPauseHoldsActions) {
    node_->runAction(MoveBy::create(0.1f, {10, 0}));
    frames(3);
    director().pause();
    frames(30);
    EXPECT_NEAR(node_->getPositionX(), 5.0f, 1e-3);
    director().resume();
    EXPECT_EQ(framesUntilIdle(node_), 3);
}

} // namespace
