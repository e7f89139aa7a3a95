#include "hero/Hero.h"

#include "tests/hero/HeroTestFixture.h"

#include <cmath>

namespace {

using HeroTest = HeroTestFixture;

// A jump from the flat ground: frames spent rising, the apex above the start,
// and the frame of the landing, at two frame rates.
TEST_F(HeroTest, JumpRisesToItsApexAndLandsOnePointAboveTheGround) {
    struct Case {
        double dt;
        int risingFrames;
        int landingFrame; // 0: not checked
    };
    const Case cases[] = {{1.0 / 60, 16, 34}, {1.0 / 300, 80, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        const float start = hero->getPositionY();
        hero->updateState(StateJump);
        EXPECT_EQ(hero->getJumpCount(), 1);
        EXPECT_FLOAT_EQ(hero->getVelocity().y, 1100);
        int rising = 0;
        float apex = start;
        int frame = 0;
        while (hero->getCurrentState() != StateRun && frame < 2000) {
            const float before = hero->getPositionY();
            this->frame(c.dt);
            ++frame;
            if (hero->getPositionY() > before) ++rising;
            apex = std::max(apex, hero->getPositionY());
        }
        EXPECT_EQ(rising, c.risingFrames);
        EXPECT_NEAR(apex - start, 147.556, 0.01);
        if (c.landingFrame) {
            EXPECT_EQ(frame, c.landingFrame);
        }
        EXPECT_FLOAT_EQ(hero->getPositionY(), kGroundTop + 1);
        EXPECT_EQ(hero->getJumpCount(), 0);
    }
}

// Falling from rest, the step grows by gravity until the 15-point limit.
TEST_F(HeroTest, FallStepReachesFifteenPointsAfterThirteenFrames) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setPositionY(400);
    hero->updateState(StateFall);
    std::vector<float> steps;
    for (int i = 0; i < 16; ++i) {
        const float before = hero->getPositionY();
        frame();
        steps.push_back(before - hero->getPositionY());
    }
    for (int i = 0; i < 13; ++i) EXPECT_LT(steps[static_cast<size_t>(i)], 15) << i;
    for (int i = 13; i < 16; ++i) EXPECT_FLOAT_EQ(steps[static_cast<size_t>(i)], 15) << i;
}

// What each state sets: the vertical speed and the jump count, from a given
// previous state and count.
TEST_F(HeroTest, UpdateStateSetsSpeedAndJumpCount) {
    struct Case {
        HeroState from;
        HeroState to;
        int countBefore; // jumps used before the change, reached by real jumps
        float vy;
        int count;
    };
    const Case cases[] = {
        {StateRun, StateJump, 0, 1100, 1},      {StateJump, StateDoubleJump, 1, 900, 2},
        {StateDoubleJump, StateTripleJump, 2, 900, 3}, {StateRun, StateFall, 0, 0, 1},
        {StateCrouch, StateFall, 0, 0, 0},      {StateJump, StateFall, 1, 0, 1},
        {StateDoubleJump, StateRun, 2, 0, 0},   {StateRun, StateCrouch, 0, 0, 0},
        {StateRun, StateFly, 0, 1300, 0},
    };
    Hero* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        hero->updateState(StateRun);
        if (c.countBefore >= 1) hero->updateState(StateJump);
        if (c.countBefore >= 2) hero->updateState(StateDoubleJump);
        hero->updateState(c.from);
        hero->updateState(c.to);
        EXPECT_EQ(hero->getCurrentState(), c.to);
        EXPECT_EQ(hero->getPreviousState(), c.from);
        EXPECT_FLOAT_EQ(hero->getVelocity().y, c.vy);
        EXPECT_EQ(hero->getJumpCount(), c.count);
    }
}

// The sprint's flight rises evenly to 230 points below the top, then bobs 30
// points up and back in 1.2 s.
TEST_F(HeroTest, FlightRisesToItsLineAndBobs) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, -1, 10);
    ASSERT_EQ(hero->getCurrentState(), StateFly);
    const float start = hero->getPositionY();
    frame();
    EXPECT_NEAR(hero->getPositionY() - start, 1300.0 / 60 - 4100.0 / 7200, 1e-3);
    // The height is tested before the step: the ninth frame passes the line,
    // the tenth puts the hero on it.
    frames(7);
    EXPECT_LT(hero->getPositionY(), 250);
    frame();
    EXPECT_GT(hero->getPositionY(), 250);
    EXPECT_FALSE(hero->getFlyTopReached());
    frame();
    EXPECT_TRUE(hero->getFlyTopReached());
    EXPECT_FLOAT_EQ(hero->getPositionY(), 250);
    EXPECT_FLOAT_EQ(hero->getVelocity().y, 0);
    frames(36);
    EXPECT_NEAR(hero->getPositionY(), 280, 1e-3);
    frames(36);
    EXPECT_NEAR(hero->getPositionY(), 250, 1e-3);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 250);
}

TEST_F(HeroTest, FlightStartedAboveItsLineSnapsDownInTheFirstFrame) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setPositionY(300);
    hero->addHeroBuff(BuffSprint, -1, 10);
    frame();
    EXPECT_FLOAT_EQ(hero->getPositionY(), 250);
    EXPECT_TRUE(hero->getFlyTopReached());
}

// Sliding shows the set's crouch movement, whose "block" is half as high.
TEST_F(HeroTest, SlidingUsesTheLowBox) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const engine::Rect standing = hero->getBlockCollision("block");
    hero->setHeroCrouch(true);
    hero->updateState(StateCrouch);
    frame();
    const engine::Rect sliding = hero->getBlockCollision("block");
    EXPECT_EQ(hero->getHeroArmature()->getAnimation()->getCurrentMovementID(), "xiaozhiwodao");
    EXPECT_FLOAT_EQ(standing.size.height, 90);
    EXPECT_FLOAT_EQ(sliding.size.height, 45);
    EXPECT_FLOAT_EQ(sliding.minY(), kGroundTop + 1);
    EXPECT_EQ(hero->getCurrentState(), StateCrouch);
    // Released with room above: up on the next frame.
    hero->setHeroCrouch(false);
    hero->setIsCanStand(true);
    frame();
    EXPECT_EQ(hero->getCurrentState(), StateRun);
    EXPECT_FALSE(hero->getIsCanStand());
}

// Holes (type 0) hold nothing: the hero falls below the course and dies,
// unless a sprint carries it.
TEST_F(HeroTest, FallBelowTheCourseCallsTheDeathHook) {
    writeMap("{4,4,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Hero* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    int n = 0;
    while (play_.fails == 0 && n < 200) {
        frame();
        ++n;
    }
    EXPECT_EQ(play_.fails, 1);
    EXPECT_LT(hero->getPositionY(), 0);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
}

TEST_F(HeroTest, AHeroLeftOfTheScreenDiesUnlessSprinting) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setPositionX(-1);
    frame();
    EXPECT_EQ(play_.fails, 1);
    hero->addHeroBuff(BuffSprint, -1, 5);
    hero->setPositionX(-1);
    frame();
    EXPECT_EQ(play_.fails, 1);
}

// The map end: the hero walks right at 240 points a second to x 400, then
// jumps, starts the clear once and stops; a pause and resume do not restart it.
TEST_F(HeroTest, MapEndWalksOutToFourHundredAndClearsOnce) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    play_.mapEnd = true;
    frame();
    EXPECT_FLOAT_EQ(hero->getPositionX(), 254);
    frames(36);
    EXPECT_NEAR(hero->getPositionX(), 398, 1e-3);
    EXPECT_EQ(play_.lightEffects, 0);
    frames(2);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 400);
    EXPECT_EQ(play_.lightEffects, 1);
    EXPECT_EQ(hero->getCurrentState(), StateJump);
    EXPECT_TRUE(hero->getMapEndDone());
    hero->setHeroPause(true);
    hero->setHeroPause(false);
    frames(120);
    EXPECT_EQ(play_.lightEffects, 1);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 400);
}

// A hero over a gap when the map ends does not die: it walks out and the
// clear follows.
TEST_F(HeroTest, MapEndOverAGapStillClears) {
    writeMap("{4,4,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Hero* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    play_.mapEnd = true;
    frames(300);
    EXPECT_EQ(play_.fails, 0);
    EXPECT_EQ(play_.lightEffects, 1);
}

// A falling hero at the map end lands first, then walks.
TEST_F(HeroTest, MapEndLetsAFallingHeroLandFirst) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setPositionY(200);
    hero->updateState(StateFall);
    play_.mapEnd = true;
    frame();
    EXPECT_FLOAT_EQ(hero->getPositionX(), 250);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
    frames(40);
    EXPECT_GT(hero->getPositionX(), 250);
    EXPECT_FLOAT_EQ(hero->getPositionY(), kGroundTop + 1);
}

} // namespace
