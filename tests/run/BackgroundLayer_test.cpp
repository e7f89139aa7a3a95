/*
 * Runs a competition course and checks the layered background behind it: which pictures a variant
 * has and where they stand, how far they move a frame, how they come round at the left edge, and
 * what holds them still. The cases take the background from the run scene by tag, often after
 * swapping its variant through the scene. They then either let frames pass or pause the scene and
 * call the scroll step by hand. With the scene paused, nothing but that call moves the pictures,
 * so one step can be measured exactly.
 */
#include "run/BackgroundLayer.h"

#include "engine/core/Log.h"
#include "hero/Hero.h"
#include "run/DecorSprite.h"
#include "tests/run/RunTestFixture.h"

#include <vector>

namespace {

using runtest::RunTest;

class BackgroundLayerTest : public RunTest {
protected:
    // A competition run, started at once and scrolling by -7 a frame.
    GameScene* scene = nullptr;
    // The speed check guards the numbers below, which hang on a course step of 7: layer 2 moves 7
    // x 0.18 = 1.26 points and layer 3 moves 7 x 0.24 = 1.68. If the course started at another
    // speed, the run would stop here instead of failing case by case.
    void SetUp() override {
        RunTest::SetUp();
        scene = startRun(2, Match);
        frames(1);
        ASSERT_EQ(play()->getMapDrivingForce(), -7);
    }

    // Looks the layer up again on each call, because replacing the background leaves an earlier
    // pointer on a layer that is no longer in the scene. Gives null when the tagged child is
    // missing or of another type.
    BackgroundLayer* background() const {
        return dynamic_cast<BackgroundLayer*>(scene->getChildByTag(GameScene::TagBackground));
    }
    // Swaps through the scene, as the run does, and returns the new layer. The helpers below then
    // read that one too, since they go through background().
    BackgroundLayer* replaced(int variant) const {
        scene->replaceBackGround(variant);
        return background();
    }
    // The position helpers follow the pointer from getChildByTag unchecked, so ask just for tags
    // the current variant has; layer 3 is tag 4, not 3.
    float x(int tag) const { return background()->getChildByTag(tag)->getPositionX(); }
    float y(int tag) const { return background()->getChildByTag(tag)->getPositionY(); }
    float width(int tag) const { return background()->getChildByTag(tag)->getBoundingBox().size.width; }
    void setX(int tag, float value) const { background()->getChildByTag(tag)->setPositionX(value); }
    // Sorted, so the comparison depends on which pictures exist and not on the order in which they
    // were added.
    std::vector<int> tags() const {
        std::vector<int> out;
        for (engine::Node* child : background()->getChildren()) out.push_back(child->getTag());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(BackgroundLayerTest, ThePlayLayerPutsTheRunsOwnBackgroundAtTagAndZeroZero) {
    BackgroundLayer* layer = background();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getBgVariant(), Global::getInstance()->getBackGroundId());
}

// One requested variant with what must appear. Asking for 0 shows variant 1, the bonus look, so
// the requested and the shown number are kept apart. layer2Y is the height of tag 2, layer3Y that
// of tag 4.
struct VariantCase {
    int asked;
    int shown;
    std::vector<int> tags;
    float layer2Y;
    float layer3Y;
};

TEST_F(BackgroundLayerTest, EachVariantHasItsLayersAtTheirHeights) {
    const VariantCase cases[] = {
        {0, 1, {1, 2, 4, 6, 7}, 110, 20},
        {1, 1, {1, 2, 4, 6, 7}, 110, 20},
        {2, 2, {1, 2, 3, 4, 5}, 0, 0},
        {3, 3, {1, 2, 3, 4, 5}, 110, 0},
        {4, 4, {1, 2, 4}, 140, 115},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.asked);
        BackgroundLayer* layer = replaced(c.asked);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getBgVariant(), c.shown);
        EXPECT_EQ(tags(), c.tags);
        EXPECT_EQ(x(1), 0);
        EXPECT_EQ(y(1), 0);
        EXPECT_EQ(y(2), c.layer2Y);
        EXPECT_EQ(y(4), c.layer3Y);
        for (int tag : c.tags) {
            // A picture's tag is also its z-order, so higher tags are drawn in front.
            EXPECT_EQ(layer->getChildByTag(tag)->getLocalZOrder(), tag);
            EXPECT_EQ(layer->getChildByTag(tag)->getAnchorPoint(), engine::Vec2(0, 0));
        }
        if (c.shown == 1) {
            EXPECT_EQ(y(6), 80);
            EXPECT_EQ(y(7), 80);
            EXPECT_EQ(x(6), 0);
            // The second tile starts where the first one ends, so the pair covers the width
            // without a gap.
            EXPECT_EQ(x(7), width(6));
        }
        if (c.shown == 1 || c.shown == 4) {
            // One decor each, somewhere in the first 700 points.
            EXPECT_GE(x(2), 0);
            EXPECT_LE(x(2), 700);
            EXPECT_GE(x(4), 0);
            EXPECT_LE(x(4), 700);
        } else {
            EXPECT_EQ(x(2), 0);
            // Variants 2 and 3 tile layers 2 and 3 in pairs, tags 2 with 3 and 4 with 5; the
            // second of a pair begins at the first one's width.
            EXPECT_EQ(x(3), width(2));
            EXPECT_EQ(x(4), 0);
            EXPECT_EQ(x(5), width(4));
        }
    }
}

TEST_F(BackgroundLayerTest, TheOldBackgroundGoesAndOnlyOneStays) {
    // The reference keeps the replaced layer alive, so its parent can still be asked for after the
    // scene has let go of it.
    engine::RefPtr<engine::Node> old(replaced(2));
    replaced(3);
    EXPECT_EQ(old->getParent(), nullptr);
    int backgrounds = 0;
    for (engine::Node* child : scene->getChildren()) backgrounds += child->getTag() == GameScene::TagBackground;
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(BackgroundLayerTest, ARunningHeroScrollsLayersTwoAndThreeBy126And168PointsAFrame) {
    replaced(2);
    const float x2 = x(2), x3 = x(3), x4 = x(4), x5 = x(5);
    frames(3);
    EXPECT_NEAR(x(2) - x2, 3 * -1.26, 1e-3);
    EXPECT_NEAR(x(3) - x3, 3 * -1.26, 1e-3);
    EXPECT_NEAR(x(4) - x4, 3 * -1.68, 1e-3);
    EXPECT_NEAR(x(5) - x5, 3 * -1.68, 1e-3);
    EXPECT_EQ(x(1), 0);
}

// Expected movement of one scroll step at course speed 7. Flying speeds up layers 2 and 3 by a
// factor that depends on the variant: layer 2 goes from 1.26 to 4.2 on variants 2 and 3, but to
// 2.1 on 1 and 4. The fourth layer keeps the full 7 either way.
struct StepCase {
    int variant;
    bool flying;
    float layer2;
    float layer3;
    float layer4;  // 0: no fourth layer
};

TEST_F(BackgroundLayerTest, OneStepPerVariantRunningAndFlying) {
    const StepCase cases[] = {
        {2, false, -1.26f, -1.68f, 0}, {2, true, -4.2f, -5.6f, 0},  {3, false, -1.26f, -1.68f, 0},
        {3, true, -4.2f, -5.6f, 0},    {1, false, -1.26f, -1.68f, -7}, {1, true, -2.1f, -2.8f, -7},
        {4, false, -1.26f, -1.68f, 0}, {4, true, -2.1f, -2.8f, 0},
    };
    Hero* hero = Global::getInstance()->hero;
    ASSERT_NE(hero, nullptr);
    // Held, so that only the steps below move anything.
    scene->setGameScenePause(true);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << (c.flying ? " flying" : " running"));
        // The hero's state is set before the step because it selects the running or the flying
        // speed.
        hero->updateState(c.flying ? StateFly : StateRun);
        BackgroundLayer* layer = replaced(c.variant);
        // Away from both edges, so no decor comes round.
        setX(2, 300);
        setX(4, 300);
        layer->scrollBackground();
        EXPECT_NEAR(x(2) - 300, c.layer2, 1e-4);
        EXPECT_NEAR(x(4) - 300, c.layer3, 1e-4);
        if (c.layer4 != 0) {
            EXPECT_NEAR(x(6), c.layer4, 1e-4);
        }
    }
}

// A tile that has left on the left is placed one width after its partner, not at a fixed x, so
// fractions of a point never open a seam. Layer 2 is checked on the edge before its step. Layer 3
// starts at -w4 + 1, moves to -w4 - 0.68 and wraps in the same call, to one width after the
// partner at -0.68.
TEST_F(BackgroundLayerTest, TwoTilesNeverLeaveAGap) {
    scene->setGameScenePause(true);
    BackgroundLayer* layer = replaced(2);
    const float w2 = width(2), w4 = width(4);
    // Layer 2 wraps before it moves; layer 3 after.
    setX(2, -w2);
    setX(3, 0);
    setX(4, -w4 + 1);
    setX(5, 1);
    layer->scrollBackground();
    EXPECT_NEAR(x(3), -1.26, 1e-4);
    EXPECT_NEAR(x(2), x(3) + w2, 1e-3);
    EXPECT_NEAR(x(5), 1 - 1.68, 1e-4);
    EXPECT_NEAR(x(4), x(5) + w4, 1e-3);
    // The second tile comes round behind the first the same way.
    setX(2, 0);
    setX(3, -w2);
    layer->scrollBackground();
    EXPECT_NEAR(x(2), -1.26, 1e-4);
    EXPECT_NEAR(x(3), x(2) + w2, 1e-3);
}

// Here the wrap comes before the move: the tile at -w goes to w, then both move by 7, to w - 7 and
// -7.
TEST_F(BackgroundLayerTest, TheBonusLooksFourthLayerWrapsAndMovesWithTheCourse) {
    scene->setGameScenePause(true);
    BackgroundLayer* layer = replaced(0);
    const float w = width(6);
    setX(6, -w);
    setX(7, 0);
    layer->scrollBackground();
    EXPECT_EQ(x(7), -7);
    EXPECT_EQ(x(6), -7 + w);
}

// Single decors have no partner to line up with, so they return at a random x beyond the 800-point
// screen: up to 1100 for layer 2, up to 1800 for layer 3. The 200 rounds make both the limits and
// the spread visible.
TEST_F(BackgroundLayerTest, ADecorThatLeavesOnTheLeftComesBackBeyondTheRightEdge) {
    scene->setGameScenePause(true);
    for (int variant : {1, 4}) {
        SCOPED_TRACE(variant);
        BackgroundLayer* layer = replaced(variant);
        const float w2 = width(2), w4 = width(4);
        float lowest2 = 2000, highest2 = 0, lowest3 = 2000, highest3 = 0;
        for (int i = 0; i < 200; ++i) {
            // Layer 2 comes round before its step, layer 3 after it.
            setX(2, -w2);
            setX(4, -w4 + 1);
            layer->scrollBackground();
            // Layer 2 has already taken its step after coming round, so 1.26 is added back to
            // recover the drawn position.
            const float back2 = x(2) + 1.26f;
            const float back3 = x(4);
            EXPECT_GE(back2, 800 - 1e-3);
            EXPECT_LE(back2, 1100 + 1e-3);
            EXPECT_GE(back3, 800);
            EXPECT_LE(back3, 1800);
            lowest2 = std::min(lowest2, back2);
            highest2 = std::max(highest2, back2);
            lowest3 = std::min(lowest3, back3);
            highest3 = std::max(highest3, back3);
        }
        // The random distance really spreads over its range.
        EXPECT_GT(highest2 - lowest2, 200);
        EXPECT_GT(highest3 - lowest3, 700);
        // Short of its width it stays where it is.
        setX(2, -w2 + 2);
        layer->scrollBackground();
        EXPECT_NEAR(x(2), -w2 + 2 - 1.26, 1e-3);
    }
}

// Ending the map brings the course step to 0, and the background steps are multiples of it.
// Variant 1 is used because its fourth layer moves with the course itself.
TEST_F(BackgroundLayerTest, AStillCourseHoldsTheBackgroundStill) {
    replaced(1);
    play()->setMapEnd(true);
    const float x2 = x(2), x4 = x(4), x6 = x(6);
    frames(5);
    EXPECT_EQ(x(2), x2);
    EXPECT_EQ(x(4), x4);
    EXPECT_EQ(x(6), x6);
}

TEST_F(BackgroundLayerTest, BothPausesHoldTheBackgroundAndBothResumesRelease) {
    replaced(2);
    // The scene pause, then the player's pause with its countdown.
    scene->setGameScenePause(true);
    EXPECT_TRUE(background()->getBackgroundPause());
    float x2 = x(2);
    frames(10);
    EXPECT_EQ(x(2), x2);
    scene->setGameScenePause(false);
    EXPECT_FALSE(background()->getBackgroundPause());
    frames(1);
    EXPECT_NEAR(x(2) - x2, -1.26, 1e-4);

    scene->setGamePause(true);
    EXPECT_TRUE(background()->getBackgroundPause());
    scene->setGamePause(false);
    x2 = x(2);
    // Held through the 3.5 s countdown.
    frames(209);
    EXPECT_EQ(x(2), x2);
    frames(2);
    EXPECT_FALSE(background()->getBackgroundPause());
    EXPECT_LT(x(2), x2);
}

// A layer built while the scene is paused must take over the pause, or it would scroll behind a
// halted run. The single frame after resuming moves the fourth layer by exactly one step of 7.
TEST_F(BackgroundLayerTest, ABackgroundMadeDuringAPauseStartsPausedAndResumesWithTheRun) {
    scene->setGameScenePause(true);
    replaced(0);
    EXPECT_TRUE(background()->getBackgroundPause());
    const float x6 = x(6);
    frames(10);
    EXPECT_EQ(x(6), x6);
    scene->setGameScenePause(false);
    frames(1);
    EXPECT_EQ(x(6), x6 - 7);
}

// Variant 9 does not exist, so variant 2 is built and reported as the current one. Comparing the
// whole log shows that one line is written, not one per missing picture.
TEST_F(BackgroundLayerTest, AnUnknownVariantLogsOnceAndShowsALevelBackground) {
    engine::LogCapture log;
    BackgroundLayer* layer = replaced(9);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getBgVariant(), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"BackgroundLayer: no background variant 9; variant 2 shown"});
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3, 4, 5}));
}

} // namespace
