/*
 * Checks that children run one after another, with no frame lost between them and with unused time
 * passed on. Tests on the node count frames of 1/60 s, while those that call step() check the time
 * handed back. The recorded calls give the order, and the node's position shows where each child
 * began and ended.
 */
#include "engine/action/Sequence.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using actiontest::Calls;

namespace {

class SequenceTest : public actiontest::ActionTest {};

TEST_F(SequenceTest, ZeroLengthChildrenAllRunInOneStepInOrder) {
    node_->runAction(Sequence::create(record("a"), record("b"), Place::create({5, 5}), record("c")));
    // Adding the action runs nothing yet; the first child waits for the next frame.
    EXPECT_TRUE(calls_.empty());
    frames(1);
    EXPECT_EQ(calls_, (Calls{"a", "b", "c"}));
    EXPECT_EQ(node_->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CallsRunOnTheFrameTheirWaitEnds) {
    int frame = 0;
    auto at = [&](const std::string& name) {
        // The name is copied because the parameter is gone when the call runs; the frame number is
        // read by reference to get its value at that moment.
        return CallFunc::create([&, name] { calls_.push_back(name + "@" + std::to_string(frame)); });
    };
    node_->runAction(Sequence::create(DelayTime::create(0.1f), at("a"), at("b"), DelayTime::create(0.1f), at("c"),
                                      DelayTime::create(0.25f), at("d")));
    // The waits end at 0.1, 0.2 and 0.45 s, which are frames 6, 12 and 27.
    for (frame = 1; frame <= 40; ++frame) director().mainLoop(1.0 / 60);
    EXPECT_EQ(calls_, (Calls{"a@6", "b@6", "c@12", "d@27"}));
}

TEST_F(SequenceTest, LeftoverTimeRunsIntoTheNextChild) {
    RefPtr<Sequence> seq(Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.25f, {100, 0})));
    EXPECT_EQ(seq->getDuration(), 0.5);
    seq->startWithTarget(node_);
    // The delay takes 0.25 s and the move gets the other 0.05, a fifth of its length: 20 of 100.
    // The next step needs only 0.2 s and returns 0.1.
    EXPECT_EQ(seq->step(0.3), 0.0);
    EXPECT_NEAR(node_->getPositionX(), 20.0f, 1e-3);
    EXPECT_NEAR(seq->step(0.3), 0.1, 1e-9);
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(node_->getPositionX(), 100.0f);
}

TEST_F(SequenceTest, AChildStartsWhenTheOneBeforeItEnds) {
    // The second move must take its start from where the first ended, (60, 0). Halfway to (0, 30)
    // is then (30, 15).
    node_->runAction(Sequence::create(MoveBy::create(0.1f, {60, 0}), MoveTo::create(0.1f, {0, 30})));
    frames(6);
    EXPECT_EQ(node_->getPosition(), Vec2(60, 0));
    frames(3);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 15.0f, 1e-3);
    EXPECT_EQ(framesUntilIdle(node_), 3);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 30));
}

TEST_F(SequenceTest, ListAndVariadicFormsAreTheSame) {
    Sequence* fromList = Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.25f), record("x")});
    Sequence* pair = Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.25f));
    ASSERT_NE(fromList, nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(fromList->getActionCount(), 3u);
    EXPECT_EQ(fromList->getDuration(), 0.75);
    EXPECT_EQ(pair->getDuration(), 0.75);
}

TEST_F(SequenceTest, ANullChildGivesNullAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Sequence::create(DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SequenceTest, AnEmptySequenceIsDoneAtOnce) {
    RefPtr<Sequence> seq(Sequence::create(std::vector<FiniteTimeAction*>{}));
    seq->startWithTarget(node_);
    // Nothing uses the time, so all of it comes back.
    EXPECT_EQ(seq->step(0.1), 0.1);
    EXPECT_TRUE(seq->isDone());
}

TEST_F(SequenceTest, NestedSequencesRunStraightThrough) {
    node_->runAction(Sequence::create(Sequence::create(record("a"), DelayTime::create(0.05f), record("b")),
                                      Sequence::create(record("c"), record("d")), DelayTime::create(0.05f),
                                      record("e")));
    // 0.05 s is three frames. On the third, b, c and d all run, crossing the border between the
    // inner sequences without waiting a frame.
    frames(2);
    EXPECT_EQ(calls_, (Calls{"a"}));
    frames(1);
    EXPECT_EQ(calls_, (Calls{"a", "b", "c", "d"}));
    frames(2);
    EXPECT_EQ(calls_.size(), 4u);
    frames(1);
    EXPECT_EQ(calls_, (Calls{"a", "b", "c", "d", "e"}));
}

TEST_F(SequenceTest, StoppingStopsOnlyTheRunningChild) {
    node_->setVisible(true);
    Action* seq = node_->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), Blink::create(1, 2), Hide::create()));
    // The move ends on frame 30. Each of the two blinks takes 30 frames, hidden for the first 15,
    // so frame 40 is in the hidden part.
    frames(40);  // into the blink, whose first half is hidden
    EXPECT_FALSE(node_->isVisible());
    node_->stopAction(seq);
    // Stopping makes the blink put visibility back. Hide never gets its turn, so the node stays
    // visible afterwards.
    EXPECT_TRUE(node_->isVisible());
    frames(60);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getPositionX(), 30.0f);
}

} // namespace
