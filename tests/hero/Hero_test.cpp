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

namespace {

// Character and mount pick the set: its movement names and its boxes (the
// sample armature gives each set its own box sizes), the jump limit, the
// mount effect and the mount's own start power-ups.
TEST_F(HeroTest, CharacterAndMountPickMovementsAndBoxes) {
    const char* const names[] = {"xiaozhi", "xiaoxia", "meiniang"};
    const char* const prefixes[] = {"", "zuoji1", "zuoji2", "zuoji3"};
    const char* const stems[] = {"pao", "tiao1", "tiao2", "tiao2", "luoxia", "wodao", "fei"};
    const HeroImageID characters[] = {HeroImage1, HeroImage2, HeroImage3};
    layGround();
    for (int c = 0; c < 3; ++c) {
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(std::string(names[c]) + " mount " + std::to_string(m));
            Global* g = Global::getInstance();
            g->setHeroImageID(characters[c]);
            g->setHeroMountsID(static_cast<HeroMountsID>(m));
            g->setMountsLevel(40);
            Hero* hero = Hero::createHero(characters[c] + m);
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(hero->getAnimSetId(), 4 * c + m);
            EXPECT_EQ(hero->getJumpCountMax(), m == 3 ? 3 : 2);
            EXPECT_EQ(hero->getChildByTag(Hero::TagMountEffect) != nullptr, m >= 2);
            EXPECT_EQ(hero->getHeroIsBuff(BuffShield), m == 2);
            EXPECT_EQ(hero->getHeroIsBuff(BuffSprint), m == 3);
            for (int st = StateRun; st <= StateFly; ++st) {
                hero->updateState(static_cast<HeroState>(st));
                EXPECT_EQ(hero->getHeroArmature()->getAnimation()->getCurrentMovementID(),
                          std::string(prefixes[m]) + names[c] + stems[st]);
                const engine::Rect box = hero->getBlockCollision("block");
                const float height = static_cast<float>(90 + 10 * m + 4 * c);
                EXPECT_FLOAT_EQ(box.minX(), 250.0f - static_cast<float>(30 + 5 * m));
                EXPECT_FLOAT_EQ(box.size.width, static_cast<float>(60 + 10 * m));
                EXPECT_FLOAT_EQ(box.size.height, st == StateCrouch ? std::floor(height / 2) : height);
            }
        }
    }
}

TEST_F(HeroTest, ThirdJumpNeedsMountThreeAtLevelForty) {
    const int cases[][2] = {{39, 2}, {40, 3}};
    Global* g = Global::getInstance();
    g->setHeroMountsID(Mount3);
    for (const auto& c : cases) {
        g->setMountsLevel(c[0]);
        Hero* hero = Hero::createHero(Mount3);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getJumpCountMax(), c[1]) << c[0];
    }
}

// The carried items the hero takes at the start, and those it leaves.
TEST_F(HeroTest, HeroInitTakesTheStartSprintShieldAndPetHelpers) {
    Global* g = Global::getInstance();
    g->setHeroMountsID(Mount3);
    g->propSlot[SlotLifeRelay] = 0;
    g->propSlot[SlotQuickSprint] = 1;
    g->propSlot[SlotShield] = 2;
    g->propSlot[SlotUltimateSprint] = 3;
    g->propSlot[SlotPetHelpers] = 4;
    play_.petStartFly = 50;
    Hero* hero = makeHero(Mount3);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getCurrentState(), StateFly);
    HeroBuff* sprint = hero->getHeroBuff(BuffSprint);
    ASSERT_NE(sprint, nullptr);
    EXPECT_EQ(sprint->getBuffType(), 1);
    EXPECT_EQ(sprint->getBuffDistance(), 400 + 400 + 50);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));
    EXPECT_EQ(g->propSlot[SlotLifeRelay], 0);
    EXPECT_EQ(g->propSlot[SlotQuickSprint], -1);
    EXPECT_EQ(g->propSlot[SlotShield], -1);
    EXPECT_EQ(g->propSlot[SlotUltimateSprint], 3);
    EXPECT_EQ(g->propSlot[SlotPetHelpers], -1);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 250);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 250);
}

TEST_F(HeroTest, CreateHeroFailsWithoutItsArmatureOrForABadSet) {
    EXPECT_EQ(Hero::createHero(12), nullptr);
    EXPECT_EQ(Hero::createHero(-1), nullptr);
    engine::ArmatureDataManager::instance().removeAll();
    EXPECT_EQ(Hero::createHero(0), nullptr);
}

// The giant's boxes: the main one 0.8 times as wide and 1.6 times as high,
// the crouch one 1.6 times both.
TEST_F(HeroTest, GiantStretchesTheBoxes) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffGiant, -1, 4);
    const engine::Rect box = hero->getBlockCollision("block");
    EXPECT_FLOAT_EQ(box.minX(), 250 - 1.6f * 30);
    EXPECT_FLOAT_EQ(box.minY(), kGroundTop + 1);
    EXPECT_FLOAT_EQ(box.size.width, 0.8f * 60);
    EXPECT_FLOAT_EQ(box.size.height, 1.6f * 90);
    hero->updateState(StateCrouch);
    const engine::Rect crouch = hero->getHeroCrouchBlockCollision();
    EXPECT_FLOAT_EQ(crouch.minX(), 250 - 1.1f * 30);
    EXPECT_FLOAT_EQ(crouch.size.width, 1.6f * 70);
    EXPECT_FLOAT_EQ(crouch.size.height, 1.6f * 45);
    // The effect anchor: the middle of "block_texiao" at the armature's scale.
    EXPECT_EQ(hero->getBlockBuff(), engine::Vec2(0, 30));
}

// ---- Probes and contacts, against the fake course containers.

class HeroContactTest : public HeroTestFixture {
protected:
    FakeObstacleList obstacles_;
    FakeEnemyList enemies_;
    FakeBulletLayer bullets_;
};

// The forward probe: one scroll step (7 points) ahead of the main box.
TEST_F(HeroContactTest, ForwardProbe) {
    struct Case {
        const char* what;
        int enemyType; // -1: none
        bool obstacle;
        bool giant;
        bool jumping;
        int expected;
    };
    const Case cases[] = {
        {"free", -1, false, false, false, 1},        {"obstacle", -1, true, false, false, 0},
        {"obstacle in a jump", -1, true, false, true, 0}, {"type 5", 5, false, false, false, 0},
        {"type 5, giant", 5, false, true, false, 1}, {"spring", 6, false, false, false, 0},
        {"type 0", 0, false, false, false, 1},
    };
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const float offset = play_.offset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        obstacles_.obstacles.clear();
        enemies_.enemies.clear();
        hero->updateState(c.jumping ? StateJump : StateRun);
        if (hero->getHeroIsBuff(BuffGiant) != c.giant) {
            if (c.giant) {
                hero->addHeroBuff(BuffGiant, -1, 4);
            } else {
                hero->getHeroBuff(BuffGiant)->heroBuffOver();
            }
        }
        // Just past the box's right edge, within the step.
        const float right = hero->getBlockCollision("block").maxX();
        if (c.obstacle) obstacles_.add(offset + right + 5, 100, 40, 40);
        if (c.enemyType >= 0) enemies_.add(c.enemyType, {right + 5, 81, 40, 40});
        EXPECT_EQ(hero->checkDrivingForce(), c.expected);
    }
}

// A higher segment ahead is a wall for a running hero, not for a jumping one.
TEST_F(HeroContactTest, ForwardProbeMeetsAWallOnlyOnTheGround) {
    writeMap("{1,3,3,3,3,3,3,3}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Hero* hero = makeHero();
    ASSERT_NE(hero, nullptr);
    hero->setPosition(100, 81);
    hero->updateState(StateRun);
    EXPECT_EQ(hero->checkDrivingForce(), 0);
    hero->updateState(StateJump);
    EXPECT_EQ(hero->checkDrivingForce(), 1);
}

// The ceiling probe: the box moved up by a jump's first step (17.76 points at
// 1/60 s); the first obstacle it meets, scanning up to the screen's middle.
TEST_F(HeroContactTest, CeilingProbe) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const float off = play_.offset;
    const float top = kGroundTop + 1 + 90;
    struct Case {
        const char* what;
        std::vector<engine::Rect> obstacles;
        int expected;
        float y;
    };
    const Case cases[] = {
        {"within the step", {{off + 230, top + 17, 40, 40}}, 4, top + 17 - 90},
        {"beyond the step", {{off + 230, top + 18, 40, 40}}, 5, kGroundTop + 1},
        {"behind one past the middle", {{off + 500, 300, 40, 40}, {off + 230, top + 10, 40, 40}}, 5, kGroundTop + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        obstacles_.obstacles.clear();
        for (const engine::Rect& r : c.obstacles) obstacles_.add(r.minX(), r.minY(), r.size.width, r.size.height);
        hero->setPositionY(kGroundTop + 1);
        hero->updateState(StateJump);
        EXPECT_EQ(hero->checkJumpForce(1.0f / 60), c.expected);
        EXPECT_FLOAT_EQ(hero->getPositionY(), c.y);
    }
}

// A head hit in a jump turns it into a fall at once.
TEST_F(HeroContactTest, HeadHitEndsTheJump) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    obstacles_.add(play_.offset + 230, kGroundTop + 1 + 90 + 40, 40, 40);
    hero->updateState(StateJump);
    frames(3);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
    EXPECT_LT(hero->getPositionY() + 90, kGroundTop + 1 + 90 + 40 + 1);
}

// A slide under an obstacle holds the hero down until it has passed.
TEST_F(HeroContactTest, SlidingUnderAnObstacleCannotStand) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->updateState(StateCrouch);
    FakeObstacle& o = obstacles_.add(play_.offset + 240, kGroundTop + 30, 40, 60);
    EXPECT_FALSE(hero->getHeroCanStand());
    hero->setIsCanStand(true);
    frame();
    EXPECT_EQ(hero->getCurrentState(), StateCrouch);
    o.visible = false;
    EXPECT_TRUE(hero->getHeroCanStand());
    frame();
    EXPECT_EQ(hero->getCurrentState(), StateRun);
    hero->updateState(StateRun);
    o.visible = true;
    EXPECT_TRUE(hero->getHeroCanStand());
}

// A flying hero smashes the obstacle it meets, once; a giant pushes back 7
// points as it breaks one.
TEST_F(HeroContactTest, FlightAndGiantSmashObstacles) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    FakeObstacle& low = obstacles_.add(play_.offset + 250, kGroundTop + 20, 40, 40);
    hero->addHeroBuff(BuffSprint, -1, 5);
    frame();
    EXPECT_FALSE(low.visible);
    EXPECT_EQ(low.blows, 1);
    EXPECT_EQ(low.getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
    frame();
    EXPECT_EQ(low.blows, 1);

    hero->getHeroBuff(BuffSprint)->heroBuffOver();
    frames(60);
    ASSERT_EQ(hero->getCurrentState(), StateRun);
    hero->addHeroBuff(BuffGiant, -1, 4);
    const float x = hero->getPositionX();
    const float right = hero->getBlockCollision("block").maxX();
    FakeObstacle& ahead = obstacles_.add(play_.offset + 7 + right + 5, kGroundTop + 40, 40, 40);
    frame();
    EXPECT_EQ(ahead.blows, 1);
    EXPECT_NEAR(hero->getPositionX(), x - 7 + 2, 1e-3); // pushed back, then two points home
}

// One monster contact: the monster's fate and the hero's response, by
// monster type, power-up and the hero's state.
TEST_F(HeroContactTest, MonsterContactTable) {
    enum Buff { None, Shield, Blink, Giant, Sprint, SprintShield };
    enum Where { Ground, Falling };
    struct Case {
        int type;
        Buff buff;
        Where where;
        float monsterY; // the monster box's bottom, relative to the hero's
        bool blown;
        bool died;
        bool shieldLeft;
        HeroState state;
        float vy;
    };
    const Case cases[] = {
        {2, None, Ground, 0, false, true, false, StateRun, 0},
        {2, None, Falling, 0, true, false, false, StateJump, 650},
        {2, Shield, Ground, 0, true, false, false, StateRun, 0},
        {2, Blink, Ground, 0, false, false, false, StateRun, 0},
        {0, None, Ground, 0, false, true, false, StateRun, 0},
        {1, Shield, Ground, 0, true, false, false, StateRun, 0},
        {3, Blink, Falling, 0, true, false, false, StateFall, 0},
        {7, Blink, Ground, 0, false, false, false, StateRun, 0},
        {0, SprintShield, Falling, 0, true, false, true, StateFly, 0},
        {5, Shield, Ground, 0, true, false, true, StateJump, 650},
        {5, None, Ground, 40, true, false, false, StateFall, 0},
        {5, None, Ground, 0, true, false, false, StateJump, 650},
        {5, Sprint, Falling, 0, true, false, false, StateFly, 0},
        {5, Giant, Falling, 0, true, false, false, StateJump, 650},
        {6, None, Falling, 0, false, false, false, StateJump, 1280},
        {6, None, Ground, 0, false, false, false, StateRun, 0},
        {8, None, Ground, 0, false, true, false, StateRun, 0},
        {8, Blink, Ground, 0, false, false, false, StateRun, 0},
        {8, Shield, Ground, 0, true, false, true, StateRun, 0},
    };
    layGround();
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " buff " + std::to_string(c.buff) + " falling " +
                     std::to_string(c.where));
        enemies_.enemies.clear();
        play_.fails = 0;
        play_.addDrivingForce = 0;
        Hero* hero = Hero::createHero(0);
        ASSERT_NE(hero, nullptr);
        scene_->addChild(hero, 8, 8);
        hero->setPosition(250, c.where == Falling ? 300 : kGroundTop + 1);
        if (c.buff == Shield || c.buff == SprintShield) hero->addHeroBuff(BuffShield, -1, -1);
        if (c.buff == Blink) hero->addHeroBuff(BuffBlink, -1, 3);
        if (c.buff == Giant) hero->addHeroBuff(BuffGiant, -1, 4);
        if (c.buff == Sprint || c.buff == SprintShield) {
            hero->addHeroBuff(BuffSprint, -1, 5);
            hero->setVelocityY(0);
        } else {
            hero->updateState(c.where == Falling ? StateFall : StateRun);
        }
        const engine::Rect box = hero->getBlockCollision("block");
        FakeEnemy& e = enemies_.add(c.type, {box.midX(), box.minY() + c.monsterY, 40, 40});
        hero->checkEnemy();
        EXPECT_EQ(e.blows > 0, c.blown);
        EXPECT_EQ(play_.fails, c.died ? 1 : 0);
        EXPECT_EQ(hero->getHeroIsBuff(BuffShield), c.shieldLeft);
        EXPECT_EQ(hero->getCurrentState(), c.state);
        EXPECT_FLOAT_EQ(hero->getVelocity().y, c.vy);
        if (c.type == 6) {
            EXPECT_EQ(e.shows, c.where == Falling ? 1 : 0);
            EXPECT_EQ(play_.addDrivingForce, c.where == Falling ? 1 : 0);
        }
        if (c.buff == Shield && !c.shieldLeft) {
            EXPECT_TRUE(hero->getHeroIsBuff(BuffBlink)); // a lost shield leaves a 3 s blink
        }
        hero->removeFromParent();
    }
}

// A stomp guards against types 0 to 2 until the apex of the bounce.
TEST_F(HeroContactTest, StompGuardLastsUntilTheApex) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setPositionY(300);
    hero->updateState(StateFall);
    const engine::Rect box = hero->getBlockCollision("block");
    enemies_.add(2, {box.midX(), box.minY() - 5, 40, 40});
    frame();
    ASSERT_TRUE(hero->getStompGuard());
    ASSERT_EQ(hero->getCurrentState(), StateJump);
    FakeEnemy& killer = enemies_.add(0, {box.midX() - 20, 200, 80, 400});
    frames(5);
    EXPECT_EQ(play_.fails, 0);
    // 650 points a second rises for 10 frames; at the apex the guard drops.
    frames(6);
    EXPECT_FALSE(hero->getStompGuard());
    EXPECT_GE(play_.fails, 1);
    EXPECT_EQ(killer.blows, 0);
}

// The half-screen pre-filter: monsters right of the middle take no part.
TEST_F(HeroContactTest, MonstersPastTheMiddleTakeNoPart) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    play_.offset = 0;
    FakeEnemy& far = enemies_.add(0, {380, 81, 40, 40});
    hero->setPositionX(400);
    hero->checkEnemy();
    EXPECT_EQ(play_.fails, 0);
    (void)far;
    FakeEnemy& near = enemies_.add(0, {350, 81, 40, 40});
    hero->setPositionX(360);
    hero->checkEnemy();
    EXPECT_EQ(play_.fails, 1);
    (void)near;
}

} // namespace
