#include "hero/HeroBuff.h"

#include "engine/armature/Armature.h"
#include "tests/hero/HeroTestFixture.h"

namespace {

class HeroBuffTest : public HeroTestFixture {
protected:
    FakeObstacleList obstacles_;
    FakeEnemyList enemies_;
    FakeBulletLayer bullets_;
};

// A giant of 4 s at 60 frames a second: grown at 0.3 s, blinking from 2.0 s,
// the screen cleared at 3.5 s, over at 4.0 s with a 3 s ladder, the blink
// ended and the size back to 1 at 4.3 s.
TEST_F(HeroBuffTest, GiantFourSecondsRunsItsTimeline) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffGiant, -1, 4);
    ASSERT_NE(hero->getChildByTag(Hero::buffTag(BuffGiant)), nullptr);
    EXPECT_NE(hero->getHeroBuff(BuffGiant)->getChildByTag(2), nullptr); // the particles
    frames(18);
    EXPECT_FLOAT_EQ(hero->getScale(), 1.6f);
    frames(119 - 18);
    EXPECT_FALSE(hero->getHeroIsBuff(BuffBlink));
    frame();
    EXPECT_TRUE(hero->getHeroIsBuff(BuffBlink));
    frames(209 - 120);
    EXPECT_EQ(obstacles_.sweeps, 0);
    const int enemySweeps = enemies_.sweeps;
    frame();
    EXPECT_EQ(obstacles_.sweeps, 1);
    EXPECT_EQ(enemies_.sweeps, enemySweeps + 1);
    frames(239 - 210);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffGiant));
    frame();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffGiant));
    EXPECT_FALSE(hero->getHeroIsBuff(BuffBlink));
    EXPECT_EQ(hero->getHeroArmature()->getOpacity(), 255);
    ASSERT_TRUE(hero->getHeroIsBuff(BuffLadder));
    EXPECT_EQ(hero->getHeroBuff(BuffLadder)->getBuffSeconds(), 3);
    EXPECT_EQ(enemies_.sweeps, enemySweeps + 2);
    EXPECT_FALSE(hero->getHeroBuff(BuffGiant)->isVisible());
    frames(18);
    EXPECT_FLOAT_EQ(hero->getScale(), 1.0f);
}

// Code that stops the hero's actions (a flight's end, the frenzy) cannot
// leave the hero giant-sized after the giant has ended.
TEST_F(HeroBuffTest, GiantEndAlwaysRestoresTheSize) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffGiant, -1, 1);
    frames(61);
    ASSERT_FALSE(hero->getHeroIsBuff(BuffGiant));
    hero->stopAllActions();
    EXPECT_GT(hero->getScale(), 1.0f);
    frame();
    EXPECT_FLOAT_EQ(hero->getScale(), 1.0f);
}

// A distance-limited sprint of 400 m ends on the first frame on which more
// than 400 m have been run since it began; the flight ends, the course goes
// back to its normal force and a 3 s ladder follows.
TEST_F(HeroBuffTest, SprintOfFourHundredMetresEndsOnTheFramePastIt) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, 400, -1);
    HeroBuff* sprint = hero->getHeroBuff(BuffSprint);
    ASSERT_NE(sprint, nullptr);
    EXPECT_EQ(sprint->getBuffType(), 1);
    EXPECT_FLOAT_EQ(play_.force, -900);
    const int start = sprint->getBuffMoveDistance();
    EXPECT_EQ(start, play_.getMapDistance());
    int last = start;
    while (hero->getHeroIsBuff(BuffSprint) && play_.getMapDistance() < start + 500) {
        last = play_.getMapDistance();
        frame();
    }
    EXPECT_EQ(last - start, 400);
    EXPECT_EQ(play_.getMapDistance() - start, 401);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
    EXPECT_FLOAT_EQ(play_.force, -480);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffLadder));
    EXPECT_TRUE(hero->getLandingClear());
}

// Pausing the run freezes a sprint's timer; after the resume it runs out its
// remaining time.
TEST_F(HeroBuffTest, PausedSprintResumesItsRemainingTime) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, -1, 5);
    seconds(2);
    hero->setHeroPause(true);
    seconds(10);
    ASSERT_TRUE(hero->getHeroIsBuff(BuffSprint));
    EXPECT_NEAR(hero->getHeroBuff(BuffSprint)->getTimeLeft(), 3, 1e-4);
    hero->setHeroPause(false);
    frames(179);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffSprint));
    frame();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffSprint));
}

// A refresh restarts the sprint's timer with the new seconds and keeps flying.
TEST_F(HeroBuffTest, RefreshedSprintRestartsItsTimer) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, -1, 5);
    seconds(3);
    hero->addHeroBuff(BuffSprint, -1, 4);
    EXPECT_EQ(hero->getCurrentState(), StateFly);
    EXPECT_NEAR(hero->getHeroBuff(BuffSprint)->getTimeLeft(), 4, 1e-4);
    seconds(3);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffSprint));
    frames(60);
    EXPECT_FALSE(hero->getHeroIsBuff(BuffSprint));
}

// A sprint that ends left of x 250 glides the hero back in 0.5 s.
TEST_F(HeroBuffTest, SprintEndedLeftOfHomeGlidesBack) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, -1, 5);
    frames(20);
    // High enough not to land (and walk home) within the glide.
    hero->setPosition(200, 700);
    hero->getHeroBuff(BuffSprint)->heroBuffOver();
    EXPECT_TRUE(hero->getHeroIsBuff(BuffLadder));
    frames(30);
    EXPECT_NEAR(hero->getPositionX(), 250, 1e-3);
}

// The after-death sprint lets the hero fall through the ground; its end
// gives the ground back.
TEST_F(HeroBuffTest, SprintEndClearsTheAfterDeathFlag) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setDeadFly(true);
    hero->addHeroBuff(BuffSprint, 80, -1);
    hero->getHeroBuff(BuffSprint)->heroBuffOver();
    EXPECT_FALSE(hero->getDeadFly());
}

// A shield lasts until a hit; ending it gives a 3 s blink, which then ends
// with the armature fully opaque.
TEST_F(HeroBuffTest, ShieldLastsUntilEndedThenBlinksThreeSeconds) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffShield, -1, -1);
    HeroBuff* shield = hero->getHeroBuff(BuffShield);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getBuffArmature()->getAnimation()->getCurrentMovementID(), "hudun");
    seconds(60);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));
    shield->heroBuffOver();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffShield));
    ASSERT_TRUE(hero->getHeroIsBuff(BuffBlink));
    frames(179);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffBlink));
    frame();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffBlink));
    EXPECT_EQ(hero->getHeroArmature()->getOpacity(), 255);
    // A new shield replaces the old node.
    hero->addHeroBuff(BuffShield, -1, -1);
    EXPECT_NE(hero->getHeroBuff(BuffShield), nullptr);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));
}

// A new blink fades to 25, a refreshed one to 155, each in 0.08 s (sampled at
// 1/50 s, so the turn falls on a frame); the refreshed one still ends when the
// first end timer fires.
TEST_F(HeroBuffTest, BlinkFadesAndARefreshKeepsTheFirstEnd) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    engine::Armature* a = hero->getHeroArmature();
    hero->addHeroBuff(BuffBlink, -1, 3);
    int lowest = 255;
    for (int i = 0; i < 10; ++i) {
        frame(0.02);
        lowest = std::min<int>(lowest, a->getOpacity());
    }
    EXPECT_EQ(lowest, 25);
    seconds(1 - 0.2);
    hero->addHeroBuff(BuffBlink, -1, 3);
    // The first fade starts from wherever the old blink left the opacity.
    frames(4, 0.02);
    EXPECT_EQ(a->getOpacity(), 155);
    lowest = 255;
    for (int i = 0; i < 8; ++i) {
        frame(0.02);
        lowest = std::min<int>(lowest, a->getOpacity());
    }
    EXPECT_EQ(lowest, 155);
    seconds(2 - 0.24 - 1.0 / 60);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffBlink));
    frame();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffBlink));
}

// The magnet: timed, refreshed with its new seconds, hidden when over; on a
// mount its armature is 1.3 times as large.
TEST_F(HeroBuffTest, MagnetRunsItsTimeAndScalesOnAMount) {
    Global::getInstance()->setHeroMountsID(Mount1);
    layGround();
    Hero* hero = makeHero(Mount1);
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffMagnet, -1, 6);
    HeroBuff* magnet = hero->getHeroBuff(BuffMagnet);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->getBuffArmature()->getAnimation()->getCurrentMovementID(), "citie");
    EXPECT_FLOAT_EQ(magnet->getBuffArmature()->getScale(), 1.3f);
    EXPECT_EQ(magnet->getPosition(), hero->getBlockBuff());
    seconds(5);
    hero->addHeroBuff(BuffMagnet, -1, 6);
    seconds(5);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffMagnet));
    seconds(1);
    EXPECT_FALSE(hero->getHeroIsBuff(BuffMagnet));
    EXPECT_FALSE(magnet->isVisible());
}

// The frenzy sprint holds through a pause, a sprint asked for meanwhile is
// ignored, and its end brings the hero down and freezes it for the return.
TEST_F(HeroBuffTest, FrenzySprintHoldsThroughAPauseAndIgnoresSprints) {
    // The cloud's way down is the return; without it the frenzy ends at once.
    loadArmatures({"baozouyuncai"});
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffFrenzySprint, -1, 10);
    EXPECT_FLOAT_EQ(play_.force, -450);
    seconds(4);
    hero->setHeroPause(true);
    seconds(20);
    hero->setHeroPause(false);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffFrenzySprint));
    hero->addHeroBuff(BuffSprint, -1, 5);
    EXPECT_EQ(hero->getHeroBuff(BuffSprint), nullptr);
    EXPECT_FLOAT_EQ(play_.force, -450);
    seconds(6);
    EXPECT_FALSE(hero->getHeroIsBuff(BuffFrenzySprint));
    EXPECT_TRUE(hero->getCrazyBlastingEnd());
    EXPECT_EQ(enemies_.stops, 1);
    const engine::Vec2 at = hero->getPosition();
    frames(30);
    // Only the move to (250, 100) places the hero now.
    EXPECT_NE(hero->getPosition(), at);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
}

// A shield is kept through monster contacts while a sprint flies the hero.
TEST_F(HeroBuffTest, SprintKeepsTheShieldFromMonsters) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffShield, -1, -1);
    hero->addHeroBuff(BuffSprint, -1, 5);
    const engine::Rect box = hero->getBlockCollision("block");
    FakeEnemy& e = enemies_.add(0, {box.midX(), box.minY(), 40, 40});
    hero->checkEnemy();
    EXPECT_EQ(e.blows, 1);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));
}

// The third character takes over while the old hero is still there: the old
// hero's power-ups go on acting on the old hero.
TEST_F(HeroBuffTest, PowerUpsActOnTheirOwnHero) {
    Hero* first = heroOnGround();
    ASSERT_NE(first, nullptr);
    first->addHeroBuff(BuffShield, -1, -1);
    Hero* second = makeHero(HeroImage3);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(Global::getInstance()->hero, second);
    first->getHeroBuff(BuffShield)->heroBuffOver();
    EXPECT_TRUE(first->getHeroIsBuff(BuffBlink));
    EXPECT_FALSE(second->getHeroIsBuff(BuffBlink));
}

TEST_F(HeroBuffTest, KindsOutsideTheTableDoNothing) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const size_t children = hero->getChildrenCount();
    hero->addHeroBuff(-1, -1, 3);
    hero->addHeroBuff(8, -1, 3);
    EXPECT_EQ(hero->getChildrenCount(), children);
    EXPECT_FALSE(hero->getHeroIsBuff(8));
    EXPECT_EQ(hero->getHeroBuff(-1), nullptr);
}

} // namespace
