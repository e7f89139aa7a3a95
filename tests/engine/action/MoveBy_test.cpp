/*
 * Runs the position actions and checks where the node stands after a given number of 1/60 s
 * frames. A step adds its share of the move to wherever the node is now, so several moves, a
 * node's own updates and positions set from outside combine instead of overwriting each other.
 * Midway values get a small tolerance, while the landing of a single move on its target is
 * compared exactly in several tests. The last test calls update(t) by hand and holds each
 * placement against std::lerp.
 */
#include "engine/action/MoveBy.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::BezierBy;
using engine::BezierConfig;
using engine::BezierTo;
using engine::JumpBy;
using engine::MoveBy;
using engine::MoveTo;
using engine::Node;
using engine::Vec2;

namespace {

class MoveByTest : public actiontest::ActionTest {};

TEST_F(MoveByTest, TwoMoveBysOnOneNodeAddUp) {
    node_->setPosition(10, 20);
    node_->runAction(MoveBy::create(0.5f, {60, 0}));
    node_->runAction(MoveBy::create(0.25f, {0, -30}));
    frames(15);
    // After 0.25 s the first move has done half, 10 + 30 = 40, and the second all of its way, 20 -
    // 30 = -10.
    EXPECT_NEAR(node_->getPositionX(), 40.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), -10.0f, 1e-3);
    frames(15);
    EXPECT_NEAR(node_->getPositionX(), 70.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), -10.0f, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(MoveByTest, StacksWithANodeThatMovesItselfEachFrame) {
    // The update runs before actions each frame: 2 points a frame to the right.
    auto* mover = actiontest::UpdateNode::create([](actiontest::UpdateNode* n, float) {
        n->setPositionX(n->getPositionX() + 2);
    });
    scene_->addChild(mover);
    mover->scheduleUpdate();
    mover->runAction(MoveBy::create(0.5f, {0, 90}));
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(mover->getPositionY(), 90.0f, 1e-3);
    // The move has ended, but the scheduled update still adds 10 * 2 = 20.
    frames(10);
    EXPECT_NEAR(mover->getPositionX(), 80.0f, 1e-3);
    EXPECT_NEAR(mover->getPositionY(), 90.0f, 1e-3);
}

TEST_F(MoveByTest, KeepsAPositionSetBetweenSteps) {
    node_->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    node_->setPosition(100, 100);
    frames(30);
    // The second half adds its 30 to the new place, 100 + 30; placing from the remembered start
    // would give 60.
    EXPECT_NEAR(node_->getPositionX(), 130.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 100.0f, 1e-3);
}

TEST_F(MoveByTest, MoveToEndsExactlyOnItsPositionFromWhereItStarts) {
    node_->setPosition(0.1f, 7.3f);
    node_->runAction(MoveTo::create(0.3f, {123.456f, -0.7f}));
    frames(9);
    EXPECT_NEAR(node_->getPositionX(), 0.1f + (123.456f - 0.1f) / 2, 1e-3);
    EXPECT_EQ(framesUntilIdle(node_), 9);
    // Compared exactly: ends such as 123.456, which a float can only approximate, must not pick up
    // a further rounding error from the steps.
    EXPECT_EQ(node_->getPosition(), Vec2(123.456f, -0.7f));
}

TEST_F(MoveByTest, TwoMoveTosOnTheSameFrameAddTheirMoves) {
    // Both measure from (0, 0), so each one's move lands on top of the other's.
    node_->runAction(MoveTo::create(0.5f, {100, 0}));
    node_->runAction(MoveTo::create(0.5f, {0, 50}));
    EXPECT_EQ(framesUntilIdle(node_), 30);
    EXPECT_NEAR(node_->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 50.0f, 1e-3);
}

TEST_F(MoveByTest, JumpByHopsAndLandsOnTheDelta) {
    node_->setPosition(10, 0);
    // Two hops of height 40 along a line to (100, 20). At a quarter the line is at x = 10 + 25 and
    // y = 5, and the first hop adds its full 40.
    node_->runAction(JumpBy::create(1.0f, {100, 20}, 40, 2));
    frames(15);  // a quarter: top of the first hop
    EXPECT_NEAR(node_->getPositionX(), 35.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 5.0f + 40.0f, 1e-3);
    frames(15);  // half: between the hops, on the line
    EXPECT_NEAR(node_->getPositionX(), 60.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 10.0f, 1e-3);
    frames(30);
    EXPECT_EQ(node_->getPosition(), Vec2(110, 20));
}

TEST_F(MoveByTest, BezierByAndBezierToFollowTheCurve) {
    // Two control points, then the end, all relative to the start; BezierTo below gets the same
    // points shifted by (50, 50). The weights at t = 0.5 are 1/8, 3/8, 3/8, 1/8, so x = 37.5 +
    // 12.5 = 50 and y = 37.5 + 37.5 = 75.
    const BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
    Node* by = Node::create();
    by->setPosition(50, 50);
    scene_->addChild(by);
    by->runAction(BezierBy::create(1.0f, curve));
    Node* to = Node::create();
    scene_->addChild(to);
    to->setPosition(50, 50);
    to->runAction(BezierTo::create(1.0f, {{50, 150}, {150, 150}, {150, 50}}));
    frames(30);
    // At t = 0.5 the cubic gives (50, 75) from its start.
    EXPECT_NEAR(by->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(by->getPositionY(), 125.0f, 1e-3);
    EXPECT_NEAR(to->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(to->getPositionY(), 125.0f, 1e-3);
    frames(30);
    EXPECT_EQ(by->getPosition(), Vec2(150, 50));
    EXPECT_EQ(to->getPosition(), Vec2(150, 50));
}

TEST_F(MoveByTest, JumpAndBezierStackWithAMoveBy) {
    // A jump with no delta ends back on its base line, so what remains is the Bezier's 10 in y and
    // the MoveBy's 40 in x.
    node_->runAction(JumpBy::create(0.5f, {0, 0}, 30, 1));
    node_->runAction(BezierBy::create(0.5f, {{0, 0}, {0, 0}, {0, 10}}));
    node_->runAction(MoveBy::create(0.5f, {40, 0}));
    EXPECT_EQ(framesUntilIdle(node_), 30);
    EXPECT_NEAR(node_->getPositionX(), 40.0f, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 10.0f, 1e-3);
}

// A move places exactly where std::lerp between its ends puts it, for every
// kind of ends (rising, falling, across zero, an unchanged axis) and for
// progress outside [0, 1], as overshooting curves give.
TEST_F(MoveByTest, PlacesExactlyWhereLerpBetweenItsEndsDoes) {
    struct Case {
        Vec2 from;
        Vec2 to;
    };
    const Case cases[] = {
        {{10, 20}, {30, 5}},      {{-40, -3}, {-10, -60}}, {{-5, 7}, {15, -9}},
        {{0, 0}, {-20, 20}},      {{3.3f, 8}, {3.3f, -8}}, {{792, 396}, {772, 396}},
        {{0.1f, -0.0f}, {0.3f, 0}},
    };
    // The values jump back from 2.5 to -0.1, so a placement must not carry error over from the one
    // before. From 10 to 30, t = 1.07 gives 31.4 and t = -1.5 gives -20.
    const float ts[] = {0.0f, 0.2f, 0.5f, 0.9999f, 1.0f, 1.07f, 2.5f, -0.1f, -1.5f};
    for (bool moveTo : {false, true}) {
        for (const Case& c : cases) {
            Node* n = Node::create();
            scene_->addChild(n);
            n->setPosition(c.from);
            engine::MoveBy* move = moveTo ? MoveTo::create(1, c.to) : MoveBy::create(1, c.to - c.from);
            n->runAction(move);
            // A MoveBy's end is worked out from its delta, as the move does.
            const Vec2 to = moveTo ? c.to : c.from + (c.to - c.from);
            for (float t : ts) {
                // No frames run here: runAction has given the move its node and start, and the
                // test drives the progress itself.
                move->update(t);
                EXPECT_EQ(n->getPositionX(), std::lerp(c.from.x, to.x, t)) << moveTo << " t=" << t;
                EXPECT_EQ(n->getPositionY(), std::lerp(c.from.y, to.y, t)) << moveTo << " t=" << t;
            }
            n->removeFromParent();
        }
    }
}

} // namespace
