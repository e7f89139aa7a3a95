#include "hero/Hero.h"

#include "tests/hero/HeroTestFixture.h"

#include "app/GamedataUI.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"

#include <algorithm>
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


// Item pick-ups and the frenzy: the fakes of the item layer, the monsters and
// the bullets; the bundled frenzy and pet armatures; sound effects on and the
// run bonuses known.
class HeroPickupTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        loadArmatures({"baozou", "baozouyuncai", "c_texiao", "c_pangding", "c_miaowazhongzi", "c_yibu", "c_pikaqiu",
                       "c_manafei", "c_youyahuaxian", "c_pet_boss1", "c_pet_boss2", "c_pet_boss3", "c_pet_boss4"});
        engine::SettingsStore::instance().setBoolForKey("ISYINXIAO", true);
        BuffTime bonus;
        bonus.giantTime = 3;
        bonus.sprintTime = 5;
        bonus.magnetTime = 2;
        bonus.ladderTime = 3;
        GamedataUI::getInstance()->settotalbufftime(bonus);
        engine::AudioEngine::instance().takeCallLog();
        propsList_.reset();
        enemyList_.reset();
        bulletLayer_.reset();
        obstacleList_.reset();
        propsList_ = std::make_unique<FakePropsList>();
        enemyList_ = std::make_unique<FakeEnemyList>();
        bulletLayer_ = std::make_unique<FakeBulletLayer>();
        obstacleList_ = std::make_unique<FakeObstacleList>();
    }
    void TearDown() override {
        GamedataUI::getInstance()->settotalbufftime(BuffTime());
        HeroTestFixture::TearDown();
    }

    // An item of that type over the hero's box.
    FakeProps& itemAtHero(Hero* hero, int type) {
        engine::Rect box = hero->getBlockCollision("block");
        box.origin.x -= 40;
        box.origin.y -= 40;
        box.size.width += 80;
        box.size.height += 80;
        return propsList_->add(type, box);
    }
    // The effect names played since the last call.
    static std::vector<std::string> effects() {
        std::vector<std::string> names;
        for (const std::string& line : engine::AudioEngine::instance().takeCallLog()) {
            const std::string prefix = "sound playEffect ";
            if (line.rfind(prefix, 0) != 0) continue;
            names.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
        }
        return names;
    }
    static bool played(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // A pet in a slot, as the run has it.
    Pet* addPet(int kind, int slot) {
        Pet* pet = Pet::createPet(kind, slot);
        EXPECT_NE(pet, nullptr);
        if (!pet) return nullptr;
        Global::getInstance()->petSlot[slot] = kind;
        Global::getInstance()->pets.pushBack(pet);
        scene_->addChild(pet, Hero::kPlayLayerPetTag, Hero::kPlayLayerPetTag);
        return pet;
    }
    void fillPetSlots() {
        for (int slot = 0; slot < 6; ++slot) addPet(slot < 4 ? Pet0 : Pet4, slot);
    }
    engine::Armature* playChild(int tag) const { return dynamic_cast<engine::Armature*>(scene_->getChildByTag(tag)); }

    // Made again with each SetUp, so a case of a table starts with fresh fakes.
    std::unique_ptr<FakePropsList> propsList_;
    std::unique_ptr<FakeEnemyList> enemyList_;
    std::unique_ptr<FakeBulletLayer> bulletLayer_;
    std::unique_ptr<FakeObstacleList> obstacleList_;
};

// Each power-up item: the buff it starts with its seconds (the run bonuses
// halved and cut), its own sound, and the tip of its type.
TEST_F(HeroPickupTest, PowerUpItemsStartTheirPowerUpWithTheBonusTime) {
    struct Case {
        int type;
        int kind;
        int seconds; // -1: no limit
        const char* sound; // besides "in_getdaoju.ogg", or null
    };
    const Case cases[] = {
        {0, BuffGiant, 5, nullptr},  // 3 / 2 + 4
        {1, BuffSprint, 6, "in_chongci.ogg"}, // 5 / 2 + 4
        {2, BuffMagnet, 7, "in_citie.ogg"},   // 2 / 2 + 6
        {3, BuffGoldTouch, 6, nullptr},
        {4, BuffLadder, 6, nullptr}, // 3 / 2 + 5
        {5, BuffShield, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        effects();
        FakeProps& item = itemAtHero(hero, c.type);
        frame();
        EXPECT_EQ(item.broken, 1);
        ASSERT_TRUE(hero->getHeroIsBuff(c.kind));
        EXPECT_EQ(hero->getHeroBuff(c.kind)->getBuffSeconds(), c.seconds);
        EXPECT_EQ(play_.tips, std::vector<int>{c.type});
        const std::vector<std::string> sounds = effects();
        EXPECT_TRUE(played(sounds, "in_getdaoju.ogg"));
        if (c.sound) {
            EXPECT_TRUE(played(sounds, c.sound));
        }
        EXPECT_EQ(hero->getLastPropsType(), c.type);
    }
}

// At most one item a frame: the first in list order; the other the next frame.
TEST_F(HeroPickupTest, TwoTouchingItemsAreTakenOnePerFrameInListOrder) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    FakeProps& first = itemAtHero(hero, 4);
    FakeProps& second = itemAtHero(hero, 5);
    frame();
    EXPECT_EQ(first.broken, 1);
    EXPECT_EQ(second.broken, 0);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffLadder));
    EXPECT_FALSE(hero->getHeroIsBuff(BuffShield));
    frame();
    EXPECT_EQ(second.broken, 1);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));
    EXPECT_EQ(hero->getPropsTakenCount(), 2);
}

// Taken without effect or tip: during the after-death sprint, and at the map
// end nothing is taken at all.
TEST_F(HeroPickupTest, AfterDeathSprintTakesItemsWithoutEffectAndMapEndTakesNone) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->setDeadFly(true);
    effects();
    FakeProps& item = itemAtHero(hero, 0);
    frame();
    EXPECT_EQ(item.broken, 1);
    EXPECT_TRUE(played(effects(), "in_getdaoju.ogg"));
    EXPECT_FALSE(hero->getHeroIsBuff(BuffGiant));
    EXPECT_TRUE(play_.tips.empty());

    hero->setDeadFly(false);
    play_.mapEnd = true;
    FakeProps& late = itemAtHero(hero, 0);
    frame();
    EXPECT_EQ(late.broken, 0);
}

// The sprint item leaves a distance-limited sprint alone and restarts a timed
// one with the full item time.
TEST_F(HeroPickupTest, SprintItemKeepsADistanceSprintAndRestartsATimedOne) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffSprint, 400, -1);
    itemAtHero(hero, 1);
    frame();
    EXPECT_EQ(hero->getHeroBuff(BuffSprint)->getBuffType(), 1);
    EXPECT_EQ(hero->getHeroBuff(BuffSprint)->getBuffDistance(), 400);

    hero->getHeroBuff(BuffSprint)->heroBuffOver();
    hero->addHeroBuff(BuffSprint, -1, 2);
    seconds(1);
    ASSERT_TRUE(hero->getHeroIsBuff(BuffSprint));
    itemAtHero(hero, 1);
    frame();
    HeroBuff* sprint = hero->getHeroBuff(BuffSprint);
    EXPECT_EQ(sprint->getBuffType(), 0);
    EXPECT_EQ(sprint->getBuffSeconds(), 6);
    EXPECT_NEAR(sprint->getTimeLeft(), 6, 0.02);
}

// A second shield replaces the node; the gold touch does nothing for the
// second character.
TEST_F(HeroPickupTest, ShieldItemReplacesTheShieldAndGoldTouchSkipsTheSecondCharacter) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    itemAtHero(hero, 5);
    frame();
    HeroBuff* firstShield = hero->getHeroBuff(BuffShield);
    ASSERT_NE(firstShield, nullptr);
    const engine::RefPtr<HeroBuff> keep(firstShield);
    itemAtHero(hero, 5);
    frame();
    EXPECT_NE(hero->getHeroBuff(BuffShield), firstShield);
    EXPECT_EQ(firstShield->getParent(), nullptr);
    EXPECT_TRUE(hero->getHeroIsBuff(BuffShield));

    Global::getInstance()->setHeroImageID(HeroImage2);
    itemAtHero(hero, 3);
    frame();
    EXPECT_FALSE(hero->getHeroIsBuff(BuffGoldTouch));
    EXPECT_EQ(play_.tips.back(), 3);
}

// The pet-attack item: one pets' shot per pet with the attack of its kind.
TEST_F(HeroPickupTest, PetAttackItemFiresOneShotPerPetWithItsAttack) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const int kinds[] = {Pet3, Pet9, Pet4};
    const int slots[] = {0, 1, 4};
    for (int i = 0; i < 3; ++i) addPet(kinds[i], slots[i]);
    effects();
    itemAtHero(hero, 6);
    frame();
    EXPECT_TRUE(played(effects(), "in_petAttack01.ogg"));
    ASSERT_EQ(bulletLayer_->shots.size(), 3u);
    const int attacks[] = {5, 5, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bulletLayer_->shots[static_cast<size_t>(i)].id, 10);
        EXPECT_EQ(bulletLayer_->shots[static_cast<size_t>(i)].direction, 0);
        EXPECT_EQ(bulletLayer_->shots[static_cast<size_t>(i)].atk, attacks[i]);
    }
    EXPECT_EQ(Hero::petShotAttack(0), 2);
    EXPECT_EQ(Hero::petShotAttack(10), 0);
}

// The slay item: every pet's slay attack and a 2 s sprint; nothing during a
// distance sprint or the frenzy.
TEST_F(HeroPickupTest, SlayItemStartsThePetsSlayAndATwoSecondSprint) {
    struct Case {
        const char* name;
        bool distanceSprint;
        bool frenzy;
        bool acts;
    };
    const Case cases[] = {{"plain", false, false, true}, {"distance sprint", true, false, false},
                          {"frenzy", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        Pet* pet = addPet(Pet2, 1);
        ASSERT_NE(pet, nullptr);
        if (c.distanceSprint) hero->addHeroBuff(BuffSprint, 400, -1);
        play_.crazy = c.frenzy;
        itemAtHero(hero, 7);
        frame();
        EXPECT_EQ(pet->getAttackSlay(), c.acts);
        if (c.acts) {
            ASSERT_TRUE(hero->getHeroIsBuff(BuffSprint));
            EXPECT_EQ(hero->getHeroBuff(BuffSprint)->getBuffSeconds(), 2);
        }
    }
}

// Spirit balls 8..17 with every slot free: a run pet (0..3) in a run slot, a
// fly-capable pet (4..9) in a fly slot, each with its introduction for pets
// 0..5, the free sprint for pet 3, and the pets counter.
TEST_F(HeroPickupTest, SpiritBallPutsItsPetInAFreeSlotOfItsKind) {
    for (int type = 8; type <= 17; ++type) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        itemAtHero(hero, type);
        frame();
        const int pet = type - 8;
        Global* g = Global::getInstance();
        int slot = -1;
        for (int s = 0; s < 6; ++s) {
            if (g->petSlot[s] != -1) {
                EXPECT_EQ(slot, -1);
                slot = s;
            }
        }
        ASSERT_NE(slot, -1);
        EXPECT_EQ(g->petSlot[slot], pet);
        EXPECT_EQ(slot < 4, type <= 11);
        ASSERT_EQ(g->pets.size(), 1u);
        EXPECT_EQ(g->pets.at(0)->getPetImageId(), pet);
        EXPECT_EQ(g->pets.at(0)->getPewId(), slot);
        EXPECT_EQ(g->pets.at(0)->getParent(), scene_);
        EXPECT_EQ(g->pets.at(0)->getTag(), 12);
        EXPECT_EQ(g->missionCount[MissionCollectPets], 1);
        EXPECT_EQ(play_.tips, std::vector<int>{8});
        EXPECT_EQ(play_.teachPets, pet <= 5 ? std::vector<int>{pet} : std::vector<int>{});
        EXPECT_EQ(play_.freeFontCalls, pet == 3 ? 1 : 0);
    }
}

// Only a slot of the other kind free: the pet is drawn by chance for it.
TEST_F(HeroPickupTest, SpiritBallWithOnlyTheOtherKindOfSlotFreeDrawsThePetByChance) {
    struct Case {
        const char* name;
        int type;
        std::vector<int> freeSlots;
        int expectSlot;
        std::vector<int> pets; // the kinds that may come
    };
    const std::vector<Case> cases = {
        {"pet 1, only fly slot 5", 9, {5}, 5, {Pet4, Pet5}},
        {"pet 6, run slots 1 and 3 and fly slot 4", 14, {1, 3, 4}, 4, {Pet6}},
        {"pet 7, only run slot 2", 15, {2}, 2, {Pet0, Pet1, Pet2, Pet3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> seen;
        for (int trial = 0; trial < 40; ++trial) {
            TearDown();
            SetUp();
            engine::Random::seed(static_cast<uint64_t>(trial));
            Hero* hero = heroOnGround();
            ASSERT_NE(hero, nullptr);
            Global* g = Global::getInstance();
            for (int s = 0; s < 6; ++s) {
                if (std::find(c.freeSlots.begin(), c.freeSlots.end(), s) == c.freeSlots.end()) g->petSlot[s] = Pet8;
            }
            itemAtHero(hero, c.type);
            frame();
            const int pet = g->petSlot[c.expectSlot];
            EXPECT_NE(std::find(c.pets.begin(), c.pets.end(), pet), c.pets.end()) << pet;
            if (std::find(seen.begin(), seen.end(), pet) == seen.end()) seen.push_back(pet);
        }
        // Pet 5 has 7 in 100 and pet 3 5 in 100: 40 trials need not meet them.
        EXPECT_GE(seen.size(), std::min<size_t>(c.pets.size(), 2));
    }
}

// The chance table: numbers 1..100 against the run's petChance (32, 32, 32,
// 4, 94, 6).
TEST_F(HeroPickupTest, PetKindByChanceFollowsTheRunsChances) {
    struct Case {
        int slot;
        int n;
        int pet;
    };
    const Case cases[] = {{5, 1, Pet4},  {5, 93, Pet4}, {5, 94, Pet5}, {4, 100, Pet5}, {0, 1, Pet0},
                          {0, 31, Pet0}, {1, 32, Pet1}, {2, 63, Pet1}, {3, 64, Pet2}, {3, 95, Pet2},
                          {3, 96, Pet3}, {0, 100, Pet3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Hero::petKindByChance(c.slot, c.n), c.pet) << c.slot << " " << c.n;
    }
}

// The random spirit ball fills a free slot with a pet fit for it; a spirit
// ball does nothing during a distance-limited sprint.
TEST_F(HeroPickupTest, RandomSpiritBallFillsAFreeSlotAndDistanceSprintBlocksSpiritBalls) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    Global* g = Global::getInstance();
    itemAtHero(hero, 18);
    frame();
    ASSERT_EQ(g->pets.size(), 1u);
    const Pet* pet = g->pets.at(0);
    EXPECT_EQ(pet->getPewId() < 4, pet->getPetImageId() <= Pet3);
    EXPECT_EQ(g->petSlot[pet->getPewId()], pet->getPetImageId());

    hero->addHeroBuff(BuffSprint, 400, -1);
    for (int type : {8, 13, 18}) {
        itemAtHero(hero, type);
        frame();
    }
    EXPECT_EQ(g->pets.size(), 1u);
}

// The tutorial items: the HUD's step, the scene pause, the step and its
// overlays; item 20 by the scene's step -1 or -2 only.
TEST_F(HeroPickupTest, TutorialItemsSetTheirStep) {
    struct Case {
        int type;
        int indexBefore;
        int hudStep; // 0: nothing happens
        int step;
    };
    const Case cases[] = {{19, 0, 1, 1}, {20, -1, 2, 2}, {20, -2, 2, 3}, {20, 0, 0, 0},
                          {21, 0, 4, 4}, {22, 0, 5, 5},  {23, 0, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " from " << c.indexBefore);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        play_.teachLvIndex = c.indexBefore;
        itemAtHero(hero, c.type);
        frame();
        EXPECT_EQ(play_.tips, std::vector<int>{8});
        if (c.hudStep == 0) {
            EXPECT_TRUE(play_.teachSets.empty());
            EXPECT_TRUE(play_.scenePauses.empty());
            EXPECT_EQ(play_.teachLvIndex, c.indexBefore);
            continue;
        }
        EXPECT_EQ(play_.teachSets, std::vector<int>{c.hudStep});
        EXPECT_EQ(play_.scenePauses, std::vector<bool>{true});
        EXPECT_EQ(play_.teachLvIndex, c.step);
        EXPECT_EQ(play_.teachSprites, std::vector<bool>{true});
    }
}

// A spirit ball with every slot taken starts the frenzy; the frenzy does not
// start in a bonus stage, while a boss is collected, while a pet slays, or a
// second time.
TEST_F(HeroPickupTest, FullPetSlotsStartTheFrenzyUnlessItCannot) {
    struct Case {
        const char* name;
        bool rewardLevel;
        bool collectBoss;
        bool slaying;
        bool alreadyOn;
        bool starts;
    };
    const Case cases[] = {{"starts", false, false, false, false, true},
                          {"bonus stage", true, false, false, false, false},
                          {"boss collect", false, true, false, false, false},
                          {"a pet slays", false, false, true, false, false},
                          {"already on", false, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        fillPetSlots();
        play_.rewardLevel = c.rewardLevel;
        play_.collectBoss = c.collectBoss;
        play_.crazy = c.alreadyOn;
        if (c.slaying) Global::getInstance()->pets.at(2)->setAttackSlay(true);
        effects();
        itemAtHero(hero, 10);
        frame();
        EXPECT_EQ(Global::getInstance()->pets.size(), 6u);
        EXPECT_EQ(play_.crazyCalls, c.starts ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(Global::getInstance()->missionCount[MissionEnterFrenzy], c.starts ? 1 : 0);
        EXPECT_EQ(play_.reduceSpeed, c.starts ? 1 : 0);
        EXPECT_EQ(enemyList_->vanishes, c.starts ? 1 : 0);
        EXPECT_EQ(playChild(Hero::kPlayLayerRingTag) != nullptr, c.starts);
        if (c.starts) {
            EXPECT_TRUE(played(effects(), "in_guangquan.ogg"));
            EXPECT_EQ(playChild(Hero::kPlayLayerRingTag)->getAnimation()->getCurrentMovementID(), "baozouguangquan");
        }
    }
}

// The whole frenzy at 60 frames a second, from the ring to the way back: the
// ring's 1 s, the frenzy sprint of 10 s, the frenzy stage from the cloud's
// "statrCrazyBlasting" at 0.5 s, the waves at 1 s, and the end 1.2 s into the
// cloud's way down, when the hero falls from the top with a 3 s ladder.
TEST_F(HeroPickupTest, FrenzyRunsFromItsRingToItsEndByTheTimer) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    GamedataUI::getInstance()->setBaozouNum(3);
    hero->crazyBlasting();
    int frame = 0;
    auto runUntil = [&](auto condition, int limit) {
        while (!condition() && frame < limit) {
            this->frame();
            ++frame;
        }
        return frame;
    };
    // The ring: 60 frames.
    EXPECT_EQ(runUntil([&] { return hero->getHeroIsBuff(BuffFrenzySprint); }, 200), 60);
    EXPECT_EQ(hero->getHeroBuff(BuffFrenzySprint)->getBuffSeconds(), 10);
    engine::Armature* cloud = playChild(Hero::kPlayLayerCloudTag);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->getAnimation()->getCurrentMovementID(), "shangsheng");
    EXPECT_EQ(playChild(Hero::kPlayLayerRingTag)->getAnimation()->getCurrentMovementID(), "baozouwenzi");
    EXPECT_EQ(play_.bossRewards, std::vector<bool>{true});
    seconds(0.5);
    frame += 30;
    EXPECT_FLOAT_EQ(scene_->getPositionY(), -180);

    // The frenzy stage: the hero 270 points below the top, rising 150 in 1.5 s.
    EXPECT_EQ(runUntil([&] { return scene_->getChildByTag(Hero::kPlayLayerCrazyBgTag) != nullptr; }, 400), 90);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 80);
    EXPECT_NEAR(hero->getPositionY(), 210, 6);
    EXPECT_EQ(runUntil([&] { return enemyList_->waves > 0; }, 400), 120);
    EXPECT_EQ(play_.crazyArrows, std::vector<bool>{true});
    EXPECT_EQ(GamedataUI::getInstance()->getBaozouNum(), 4);
    seconds(1.5);
    frame += 90;
    EXPECT_NEAR(hero->getPositionY(), 360, 0.5);

    // The sprint's 10 s from frame 60; then the way back.
    EXPECT_EQ(runUntil([&] { return hero->getCrazyBlastingEnd(); }, 1200), 660);
    EXPECT_EQ(cloud->getAnimation()->getCurrentMovementID(), "xialuo");
    EXPECT_EQ(play_.crazyArrows, (std::vector<bool>{true, false}));
    EXPECT_TRUE(play_.crazy);
    EXPECT_EQ(runUntil([&] { return !play_.crazy; }, 1200), 660 + 72);
    EXPECT_FALSE(hero->getCrazyBlastingEnd());
    EXPECT_FLOAT_EQ(hero->getPositionX(), 250);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 480);
    EXPECT_EQ(hero->getCurrentState(), StateFall);
    ASSERT_TRUE(hero->getHeroIsBuff(BuffLadder));
    EXPECT_EQ(hero->getHeroBuff(BuffLadder)->getBuffSeconds(), 3);
    EXPECT_FLOAT_EQ(play_.force, -480);
    EXPECT_EQ(scene_->getChildByTag(Hero::kPlayLayerCrazyBgTag), nullptr);
    EXPECT_EQ(scene_->getChildByTag(Hero::kPlayLayerRingTag), nullptr);
    EXPECT_EQ(play_.bossRewards, (std::vector<bool>{true, false}));
    EXPECT_GE(obstacleList_->sweeps, 1);
    seconds(0.5);
    EXPECT_FLOAT_EQ(scene_->getPositionY(), 0);
    // It falls and lands again.
    seconds(2);
    EXPECT_EQ(hero->getCurrentState(), StateRun);
}

// The guide shows on the first ten waves ever: the counter at 9 shows it and
// becomes 10; at 10 it shows no more.
TEST_F(HeroPickupTest, FrenzyGuideShowsWhileTheCounterIsNineOrLess) {
    for (int before : {9, 10}) {
        SCOPED_TRACE(before);
        TearDown();
        SetUp();
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        GamedataUI::getInstance()->setBaozouNum(before);
        play_.crazy = true;
        hero->onFrameEvent(nullptr, "addEnemy", 60, 60);
        EXPECT_EQ(play_.crazyArrows, before <= 9 ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(GamedataUI::getInstance()->getBaozouNum(), before <= 9 ? before + 1 : before);
        EXPECT_EQ(enemyList_->waves, 1);
    }
}

// A frenzy sprint started on its own still ends the frenzy: the hero is not
// left hanging; without the cloud the end comes at once.
TEST_F(HeroPickupTest, FrenzySprintStartedAloneEndsAndTheHeroLandsAgain) {
    for (bool withCloud : {true, false}) {
        SCOPED_TRACE(withCloud);
        TearDown();
        SetUp();
        if (!withCloud) engine::ArmatureDataManager::instance().removeArmatureData("baozouyuncai");
        Hero* hero = heroOnGround();
        ASSERT_NE(hero, nullptr);
        play_.crazy = true;
        hero->addHeroBuff(BuffFrenzySprint, -1, 2);
        seconds(2);
        frames(2);
        EXPECT_FALSE(hero->getHeroIsBuff(BuffFrenzySprint));
        if (withCloud) {
            EXPECT_TRUE(hero->getCrazyBlastingEnd());
            seconds(1.3);
        }
        EXPECT_FALSE(hero->getCrazyBlastingEnd());
        EXPECT_FALSE(play_.crazy);
        seconds(3);
        EXPECT_EQ(hero->getCurrentState(), StateRun);
    }
}

} // namespace
