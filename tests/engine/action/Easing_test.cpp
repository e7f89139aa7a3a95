/*
 * Checks easing at two levels: the bare curves as functions of t, then the actions that wrap an
 * interval action and feed it the curved progress. The wrapper tests take their expected values
 * from the curve functions, so the table of literal midpoints is what pins the shapes themselves.
 * A frame lasts 1/60 s, so frames run over the action's length give t. The later tests ease whole
 * sequences, repeats and spawns, where the curved progress decides which child is active and when
 * a call between them fires.
 */
#include "engine/action/Easing.h"

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

TEST(EasingTest, CurvesAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float middle;
    };
    // In and out forms mirror each other at the middle, as with back: -0.0876975 and 1 +
    // 0.0876975. The rate pair does not, since rateOut takes the inverse power: 0.5^2 = 0.25, but
    // 0.5^(1/2) = 0.7071.
    const Case cases[] = {
        {"rateIn 2", [](float t) { return Easing::rateIn(t, 2); }, 0.25f},
        {"rateOut 2", [](float t) { return Easing::rateOut(t, 2); }, 0.70710678f},
        {"rateInOut 2", [](float t) { return Easing::rateInOut(t, 2); }, 0.5f},
        {"rateIn 3", [](float t) { return Easing::rateIn(t, 3); }, 0.125f},
        {"sineIn", Easing::sineIn, 1.0f - 0.70710678f},
        {"sineOut", Easing::sineOut, 0.70710678f},
        {"sineInOut", Easing::sineInOut, 0.5f},
        {"exponentialIn", Easing::exponentialIn, 0.03125f},
        {"exponentialOut", Easing::exponentialOut, 0.96875f},
        {"exponentialInOut", Easing::exponentialInOut, 0.5f},
        {"backIn", Easing::backIn, -0.0876975f},
        {"backOut", Easing::backOut, 1.0876975f},
        {"backInOut", Easing::backInOut, 0.5f},
        {"elasticIn", [](float t) { return Easing::elasticIn(t); }, -0.015625f},
        {"elasticOut", [](float t) { return Easing::elasticOut(t); }, 1.015625f},
        {"elasticInOut", [](float t) { return Easing::elasticInOut(t); }, 0.5f},
        {"bounceIn", Easing::bounceIn, 0.234375f},
        {"bounceOut", Easing::bounceOut, 0.765625f},
        {"bounceInOut", Easing::bounceInOut, 0.5f},
    };
    for (const Case& c : cases) {
        // Even the curves that leave [0, 1] on the way have to start at 0 and end at 1, or an
        // eased action would miss its own start or end.
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(0.5f), c.middle, 1e-5) << c.name;
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6) << c.name;
    }
}

TEST(EasingTest, ElasticPeriodChangesTheSwing) {
    // With period 0.5 the middle of elasticOut lands on a zero of the sine.
    EXPECT_NEAR(Easing::elasticOut(0.5f, 0.5f), 1.0f - 0.03125f, 1e-5);
    // The swing at t = 0.5 has size 2^-5 = 0.03125. Period 0.3 gives half of it above 1, period
    // 0.5 all of it below 1.
    EXPECT_NEAR(Easing::elasticOut(0.5f, 0.3f), 1.015625f, 1e-5);
}

class EaseActionTest : public actiontest::ActionTest {};

TEST_F(EaseActionTest, EveryWrapperPlacesItsActionOnItsCurve) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::function<float(float)> curve;
    };
    // Wrapper and curve are paired by hand, so their parameters have to match: EaseOut with 3 goes
    // with rateOut(t, 3), EaseElasticOut with 0.5 with elasticOut(t, 0.5).
    const Case cases[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, [](float t) { return Easing::rateIn(t, 2); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }, [](float t) { return Easing::rateOut(t, 3); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, [](float t) { return Easing::rateInOut(t, 2); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, Easing::sineIn},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, Easing::sineOut},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, Easing::sineInOut},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, Easing::exponentialIn},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, Easing::exponentialOut},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, Easing::exponentialInOut},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, Easing::backIn},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, Easing::backOut},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, Easing::backInOut},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, [](float t) { return Easing::elasticIn(t); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, [](float t) { return Easing::elasticOut(t, 0.5f); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, [](float t) { return Easing::elasticInOut(t); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, Easing::bounceIn},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, Easing::bounceOut},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, Easing::bounceInOut},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene_->addChild(n);
        // The node starts at x = 0 and moves 100, so x is 100 times the curve: EaseIn with rate 2
        // gives 4 at t = 0.2 and 25 at t = 0.5.
        ActionInterval* eased = c.wrap(MoveBy::create(0.5f, {100, 0}));
        ASSERT_NE(eased, nullptr) << c.name;
        EXPECT_NEAR(eased->getDuration(), 0.5, 1e-6) << c.name;
        n->runAction(eased);
        frames(6);  // t = 0.2
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.2f), 1e-3) << c.name;
        frames(9);  // t = 0.5
        EXPECT_NEAR(n->getPositionX(), 100 * c.curve(0.5f), 1e-3) << c.name;
        EXPECT_EQ(framesUntilIdle(n), 15) << c.name;
        // Compared exactly, unlike the points on the way: no rounding from the curve may be left
        // at the end.
        EXPECT_EQ(n->getPositionX(), 100.0f) << c.name;
    }
}

TEST_F(EaseActionTest, ANullActionGivesNullAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseElasticOut::create(nullptr), nullptr);
    // One line for each of the three refused calls, the first naming the class that was asked for.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("EaseSineInOut"), std::string::npos);
}

TEST_F(EaseActionTest, AnEasedSequenceRunsItsChildrenInOrderOnce) {
    node_->runAction(EaseSineInOut::create(
        Sequence::create(MoveBy::create(0.5f, {100, 0}), record("turn"), MoveBy::create(0.5f, {0, 100}))));
    frames(29);
    EXPECT_TRUE(calls_.empty());
    // Each move owns half of the sequence's progress p, so x = 100 * p / 0.5 = 200p until p
    // reaches 0.5, where the call fires.
    EXPECT_NEAR(node_->getPositionX(), 200 * Easing::sineInOut(29 / 60.0f), 1e-2);
    frames(1);
    EXPECT_EQ(calls_, (actiontest::Calls{"turn"}));
    frames(15);  // t = 0.75
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    // In the second half y = 100 * (p - 0.5) / 0.5. At t = 0.75 p is about 0.854, so y is about
    // 70.7.
    EXPECT_NEAR(node_->getPositionY(), 100 * (2 * Easing::sineInOut(0.75f) - 1), 1e-2);
    EXPECT_EQ(framesUntilIdle(node_), 15);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(EaseActionTest, OvershootGoesPastTheStartOfAnEasedSequence) {
    node_->runAction(EaseBackIn::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), MoveBy::create(0.5f, {0, 100}))));
    frames(15);  // t = 0.25: back-in pulls below 0
    // Progress below 0 goes to the first move, which doubles it: backIn(0.25) is about -0.064, so
    // x is about -12.8.
    EXPECT_NEAR(node_->getPositionX(), 2 * 100 * Easing::backIn(0.25f), 1e-2);
    EXPECT_LT(node_->getPositionX(), 0.0f);
    framesUntilIdle(node_);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 100));
}

TEST_F(EaseActionTest, EasedRepeatAndSpawnEndOnTheirTotals) {
    Node* rep = Node::create();
    scene_->addChild(rep);
    // Four passes of 10 make 40 in 1 s; progress 0.25 at half time is one whole pass, x = 10.
    rep->runAction(EaseIn::create(Repeat::create(MoveBy::create(0.25f, {10, 0}), 4), 2));
    // The fade makes the Spawn 1 s long. At progress 0.707 the 0.5 s move is already over, so x is
    // 50 while opacity is about 255 * 0.293 = 75.
    node_->runAction(EaseOut::create(Spawn::create(MoveBy::create(0.5f, {50, 0}), FadeTo::create(1, 0), record("go")), 2));
    frames(30);  // t = 0.5: EaseIn gives 0.25 of 40, EaseOut 0.707 of 1 s
    EXPECT_NEAR(rep->getPositionX(), 10.0f, 1e-2);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
    EXPECT_NEAR(node_->getOpacity(), std::lround(255 * (1 - Easing::rateOut(0.5f, 2))), 1);
    frames(30);
    EXPECT_NEAR(rep->getPositionX(), 40.0f, 1e-3);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(calls_, (actiontest::Calls{"go"}));
}

} // namespace
