// Scale, rotation, opacity, colour and the instant actions: values half-way and at the end.

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

class PropertyActionsTest : public actiontest::ActionTest {};

// Up to two numbers read from a node, so that one table can hold scale, angle, opacity and colour;
// an unused b is 0.
struct Reading {
    float a;
    float b;
};

// Each case gets its own node and a 1 s action, built in the loop after the setup, and is read
// after 30 frames and again when the action ends.
TEST_F(PropertyActionsTest, HalfWayAndEndValues) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::function<FiniteTimeAction*()> make;
        std::function<Reading(Node*)> read;
        Reading half;
        Reading end;
    };
    auto scale = [](Node* n) { return Reading{n->getScaleX(), n->getScaleY()}; };
    auto rotation = [](Node* n) { return Reading{n->getRotation(), 0}; };
    auto opacity = [](Node* n) { return Reading{static_cast<float>(n->getOpacity()), 0}; };
    auto color = [](Node* n) {
        const Color3B c = n->getColor();
        // Red and green share one float: 50 and 50 become 50050. Channels stay below 1000 and the
        // largest result, 255255, is exact in a float, so nothing is lost.
        return Reading{static_cast<float>(c.r) * 1000 + c.g, static_cast<float>(c.b)};
    };
    // RotateTo turns the short way and ends on the angle as given, so its start shifts by whole
    // turns: 350 to 10 runs from -10 through 0, and 10 to 350 from 370 through 360. RotateBy does
    // not wrap: 30 - 400 = -370. ScaleBy multiplies: 2 * 3 = 6. Opacity and colour are rounded:
    // 127.5 reads as 128, and half-way from 255 to 180 is 217.5, read as 218.
    const Case cases[] = {
        {"ScaleTo", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 3); }, scale, {2, 2}, {3, 3}},
        {"ScaleTo xy", [](Node* n) { n->setScale(2, 1); }, [] { return ScaleTo::create(1, 0, 0.5f); }, scale,
         {1, 0.75f}, {0, 0.5f}},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 3); }, scale, {4, 4}, {6, 6}},
        {"ScaleBy xy", [](Node* n) { n->setScale(2, 4); }, [] { return ScaleBy::create(1, 0.5f, 2); }, scale,
         {1.5f, 6}, {1, 8}},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -400); }, rotation,
         {-170, 0}, {-370, 0}},
        {"RotateTo", [](Node* n) { n->setRotation(0); }, [] { return RotateTo::create(1, 90); }, rotation, {45, 0},
         {90, 0}},
        {"RotateTo over 0", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); },
         rotation, {0, 0}, {10, 0}},
        {"RotateTo back over 0", [](Node* n) { n->setRotation(10); }, [] { return RotateTo::create(1, 350); },
         rotation, {360, 0}, {350, 0}},
        {"RotateTo wound up", [](Node* n) { n->setRotation(720); }, [] { return RotateTo::create(1, 90); },
         rotation, {45, 0}, {90, 0}},
        {"RotateTo 270 turns left", [](Node* n) { n->setRotation(0); }, [] { return RotateTo::create(1, 270); },
         rotation, {315, 0}, {270, 0}},
        {"RotateTo -90", [](Node* n) { n->setRotation(0); }, [] { return RotateTo::create(1, -90); }, rotation,
         {-45, 0}, {-90, 0}},
        {"FadeTo", [](Node* n) { n->setOpacity(255); }, [] { return FadeTo::create(1, 55); }, opacity, {155, 0},
         {55, 0}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); }, [] { return FadeOut::create(1); }, opacity, {100, 0},
         {0, 0}},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); }, opacity, {128, 0},
         {255, 0}},
        {"TintTo", [](Node* n) { n->setColor({255, 255, 255}); }, [] { return TintTo::create(1, {255, 255, 180}); },
         color, {255 * 1000 + 255, 218}, {255 * 1000 + 255, 180}},
        {"TintTo down", [](Node* n) { n->setColor({0, 100, 200}); }, [] { return TintTo::create(1, {100, 0, 0}); },
         color, {50 * 1000 + 50, 100}, {100 * 1000 + 0, 0}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene_->addChild(n);
        // The starting values have to be in place before the action runs, since it measures its
        // change from them.
        c.setup(n);
        n->runAction(c.make());
        frames(30);
        Reading half = c.read(n);
        EXPECT_NEAR(half.a, c.half.a, 1e-3) << c.name;
        EXPECT_NEAR(half.b, c.half.b, 1e-3) << c.name;
        EXPECT_EQ(framesUntilIdle(n), 30) << c.name;
        Reading end = c.read(n);
        // The end has to be exact, where half-way readings get a tolerance.
        EXPECT_EQ(end.a, c.end.a) << c.name;
        EXPECT_EQ(end.b, c.end.b) << c.name;
    }
}

TEST_F(PropertyActionsTest, ScaleByAndRotateByStackWithChangesFromOthers) {
    node_->setScale(1);
    node_->runAction(ScaleBy::create(1, 2));
    // Each ScaleBy takes its change from the scale it starts at, +1 for both, and the changes add
    // up: 1 + 1 + 1 = 3, not 2 * 2 = 4.
    node_->runAction(ScaleBy::create(1, 2));
    node_->runAction(RotateBy::create(1, 90));
    node_->runAction(RotateBy::create(0.5f, 90));
    frames(30);
    // The turn so far is 45 + 90 = 135; the 1000 from outside makes 1135, and the first RotateBy's
    // remaining 45 gives 1180.
    node_->setRotation(node_->getRotation() + 1000);
    frames(30);
    EXPECT_NEAR(node_->getScale(), 3.0f, 1e-4);
    EXPECT_NEAR(node_->getRotation(), 1180.0f, 1e-3);
}

TEST_F(PropertyActionsTest, InstantActionsApplyOnTheFirstFrame) {
    node_->setVisible(false);
    node_->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node_->isVisible());
    node_->runAction(Hide::create());
    node_->runAction(Place::create({33, -4}));
    // Still visible, because runAction alone changes nothing; Hide and Place both take effect in
    // the next frame.
    EXPECT_TRUE(node_->isVisible());
    frames(1);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), Vec2(33, -4));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(PropertyActionsTest, CallFuncNeedsAFunction) {
    LogCapture log;
    // An empty function is refused with null and one log line that names the class.
    EXPECT_EQ(CallFunc::create({}), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("CallFunc"), std::string::npos);
}

} // namespace
