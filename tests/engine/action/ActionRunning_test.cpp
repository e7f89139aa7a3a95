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

namespace {

// Trees that step without any callback, and trees that can reach outside code
// (and so may remove their node mid-step) or whose kinds the runner does not
// know for sure.
struct MovesOnlyCase {
    const char* name;
    std::function<Action*()> build;
    bool movesOnly;
};

FiniteTimeAction* easedMove(float dx) { return EaseSineInOut::create(MoveBy::create(0.5f, {dx, 0})); }

const MovesOnlyCase kMovesOnlyCases[] = {
    {"MoveBy", [] { return MoveBy::create(1, {1, 0}); }, true},
    {"eased MoveBy", [] { return easedMove(20); }, true},
    {"MoveBy under another curve", [] { return EaseBackOut::create(MoveBy::create(1, {1, 0})); }, true},
    {"Sequence of eased moves", [] { return Sequence::create(easedMove(20), easedMove(-20)); }, true},
    {"RepeatForever of a Sequence of eased moves",
     [] { return RepeatForever::create(Sequence::create(easedMove(20), easedMove(-20))); }, true},
    {"nested Sequence", [] { return Sequence::create(Sequence::create(MoveBy::create(1, {1, 0})), easedMove(3)); }, true},
    {"eased Sequence", [] { return EaseSineInOut::create(Sequence::create(MoveBy::create(1, {1, 0}))); }, true},
    {"MoveTo", [] { return MoveTo::create(1, {1, 0}); }, false},
    {"JumpBy", [] { return JumpBy::create(1, {1, 0}, 5, 1); }, false},
    {"CallFunc", [] { return CallFunc::create([] {}); }, false},
    {"RemoveSelf", [] { return RemoveSelf::create(); }, false},
    {"Sequence ending in a CallFunc", [] { return Sequence::create(easedMove(20), CallFunc::create([] {})); }, false},
    {"RepeatForever of a Sequence with RemoveSelf",
     [] { return RepeatForever::create(Sequence::create(easedMove(20), RemoveSelf::create())); }, false},
    {"eased Sequence with a CallFunc",
     [] { return EaseSineInOut::create(Sequence::create(MoveBy::create(1, {1, 0}), CallFunc::create([] {}))); }, false},
    {"Repeat of a move", [] { return Repeat::create(MoveBy::create(1, {1, 0}), 2); }, false},
    {"Spawn of moves", [] { return Spawn::create(MoveBy::create(1, {1, 0}), MoveBy::create(1, {0, 1})); }, false},
    {"Speed of a move", [] { return Speed::create(MoveBy::create(1, {1, 0}), 2); }, false},
};

TEST_F(ActionRunningTest, OnlyTreesOfPlainMovesEasingsSequencesAndEndlessRepeatsAreMovesOnly) {
    for (const MovesOnlyCase& c : kMovesOnlyCases) {
        RefPtr<Action> action(c.build());
        ASSERT_TRUE(action) << c.name;
        EXPECT_EQ(action->movesOnly(), c.movesOnly) << c.name;
    }
}

// The runner holds no reference on the node of a moves-only tree while it
// steps; a node freed earlier in the same walk must take that tree with it.
TEST_F(ActionRunningTest, AMovesOnlyTreeOfANodeFreedEarlierInTheFrameNeverSteps) {
    Node* doomed = Node::create();
    scene_->addChild(doomed);
    WeakRef<Node> weak(doomed);
    // Started first, so it steps first and frees the node before its moves step.
    node_->runAction(CallFunc::create([doomed] { doomed->removeFromParent(); }));
    RefPtr<Action> moves(RepeatForever::create(Sequence::create(easedMove(20), easedMove(-20))));
    doomed->runAction(moves.get());
    frames(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(moves->getTarget(), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

} // namespace
