/*
 * Runs each kind of boss frame by frame and checks its entry, movement, shots, drops, damage and
 * pauses. One table holds the expected values per kind, and several tests loop over it. Shots go
 * from the boss to a bullet layer, which the tests read back, while the play object records what a
 * kill sets off. The boss also registers itself in a global pointer and loads shared animations,
 * so tests that make several bosses depend on the order in which they are removed.
 */
#include "hero/Boss.h"

#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "hero/Bullet.h"
#include "hero/GameBullet.h"
#include "tests/hero/HeroTestFixture.h"

#include <map>

namespace {

class BossTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        // Loaded after the base set-up and before any boss is made, as the tests look at the
        // armatures right after creation.
        loadArmatures({"daihema", "g_feixingjingshi", "gj_pet_ptgj", "gj_pet_bsgj"});
        play_.bossLevel = true;
    }

    // A boss of that kind on the scene, resumed as the play layer does.
    Boss* makeBoss(int kind) {
        Boss* boss = Boss::createBoss(kind);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and null is returned.
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        scene_->addChild(boss, 10, 10);
        boss->setBossPause(false);
        return boss;
    }
    GameBullet* makeBullets() {
        GameBullet* bullets = GameBullet::createGameBullet();
        scene_->addChild(bullets, 11, 11);
        bullets->setBulletPause(false);
        return bullets;
    }
    static std::vector<int> kinds(const GameBullet* bullets) {
        std::vector<int> out;
        for (Bullet* b : bullets->getBullets()) out.push_back(b->getBulletId());
        return out;
    }
};

// Expected values for one kind; the rows below stand in order of kind, 0 to 3.
struct KindCase {
    int kind;
    const char* movement;
    float x, y;
    int hp;
    float attackPeriod;
    int special;
    // Bullet kinds of the first batches of shots, one entry a shot.
    std::vector<int> shots;
    int dropsMin, dropsMax;
};

const KindCase kKindCases[] = {
    {0, "daihema", 600, 340, 80, 5, 13, {11, 11, 11, 13, 13, 11}, 1, 2},
    {1, "boss2fly", 500, 200, 240, 5, 14, {11, 14, 11, 14}, 1, 3},
    {2, "boss3fly", 600, 200, 480, 4, 15, {11, 11, 15, 11}, 2, 3},
    {3, "boss4fly", 600, 200, 720, 4, 16, {11, 11, 16, 11}, 2, 3},
};

} // namespace

TEST_F(BossTest, EachKindTakesItsPlaceHpAndMovementAndRegistersItself) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        Boss* boss = Boss::createBoss(c.kind);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(Global::getInstance()->boss, boss);
        EXPECT_EQ(boss->getBossImageId(), c.kind);
        EXPECT_EQ(boss->getPosition(), engine::Vec2(c.x, c.y));
        EXPECT_EQ(boss->getHp(), c.hp);
        EXPECT_EQ(boss->getMaxHp(), c.hp);
        EXPECT_FLOAT_EQ(Boss::attackPeriod(c.kind), c.attackPeriod);
        EXPECT_FLOAT_EQ(Boss::dropPeriod(c.kind), 2);
        // Every kind starts in the fall state, even those that fly and keep their height.
        EXPECT_EQ(boss->getBossState(), Boss::BossStateFall);
        EXPECT_FALSE(boss->getDead());
        EXPECT_FALSE(boss->getIsHit());
        ASSERT_NE(boss->getArmature(), nullptr);
        EXPECT_EQ(boss->getArmature()->getAnimation()->getCurrentMovementID(), c.movement);
        // The sample body's "block" and the bar above it.
        EXPECT_EQ(boss->getBlockCollision(), engine::Rect(c.x - 40, c.y, 80, 90));
        ASSERT_NE(boss->getHpBar(), nullptr);
        EXPECT_FALSE(boss->getHpBar()->isVisible());
        EXPECT_FLOAT_EQ(boss->getHpBar()->getPositionY(), 105);
        EXPECT_FLOAT_EQ(boss->getHpBar()->getPercent(), 100);
        ASSERT_NE(boss->getAttackArmature(), nullptr);
        EXPECT_FALSE(boss->getAttackArmature()->isVisible());
        EXPECT_FLOAT_EQ(boss->getAttackArmature()->getPositionY(), 45);
        // Its own animations are registered while it lives.
        EXPECT_TRUE(engine::ArmatureDataManager::instance().isFileRegistered("gj_boss_ptgj.ExportJson"));
        scene_->addChild(boss);
        scene_->removeChild(boss);
        // The boss is gone after this frame. The global pointer and the registered animations go
        // with it, so the next round starts without either.
        frame();
        EXPECT_EQ(Global::getInstance()->boss, nullptr);
        EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileRegistered("gj_boss_ptgj.ExportJson"));
    }
}

// A boss level that replaces another directly: the old boss goes after the
// new one has come, and the new one keeps its animations.
TEST_F(BossTest, ABossReplacedByTheNextKeepsTheAnimationsLoaded) {
    Boss* old = makeBoss(1);
    Boss* next = makeBoss(2);
    // The old boss goes while the new one is registered. It must clear the global pointer only if
    // that still points to itself, and must not unload animations the new boss uses.
    old->removeFromParent();
    frame();
    EXPECT_TRUE(engine::ArmatureDataManager::instance().isFileRegistered("gj_boss_ptgj.ExportJson"));
    EXPECT_EQ(Global::getInstance()->boss, next);
    next->removeFromParent();
    frame();
    EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileRegistered("gj_boss_ptgj.ExportJson"));
}

TEST_F(BossTest, AKindOutsideTheTableMakesNoBoss) {
    // Covers one below the table, the first kind past its end and one far outside.
    for (int kind : {-1, 4, 99}) {
        EXPECT_EQ(Boss::createBoss(kind), nullptr) << kind;
        EXPECT_EQ(Global::getInstance()->boss, nullptr);
    }
}

TEST_F(BossTest, FlyingBossesShowTheirBarFromTheFirstFrameLessOneDrainStep) {
    for (const KindCase& c : kKindCases) {
        if (c.kind == 0) continue;
        SCOPED_TRACE(c.kind);
        Boss* boss = makeBoss(c.kind);
        frame();
        EXPECT_TRUE(boss->getHpBar()->isVisible());
        EXPECT_TRUE(boss->getHpBarBg()->isVisible());
        // The percentage is worked out in whole numbers before the cast: for 240 HP, 238 * 100 /
        // 240 gives 99, not 99.17.
        EXPECT_FLOAT_EQ(boss->getHpBar()->getPercent(), static_cast<float>((c.hp - 2) * 100 / c.hp));
        EXPECT_EQ(boss->getPosition(), engine::Vec2(c.x, c.y));
        boss->removeFromParent();
    }
}

TEST_F(BossTest, WalkingBossFallsLandsAndShowsItsBarOnlyOnTheGround) {
    // The ground has to exist before the boss starts falling.
    layGround();
    Boss* boss = makeBoss(0);
    frame();
    EXPECT_FALSE(boss->getHpBar()->isVisible());
    // 340 down to the flat top at 15 points a frame at most.
    int n = 0;
    // The limit of 30 ends the loop if the boss never lands. The counter stops as soon as the
    // state changes, so it holds the number of frames run inside the loop.
    while (boss->getBossState() != Boss::BossStateRun && n++ < 30) {
        EXPECT_GT(boss->getPositionY(), kGroundTop);
        EXPECT_FALSE(boss->getHpBar()->isVisible());
        frame();
    }
    // 255 points at 15 a frame at most.
    EXPECT_GE(n, 17);
    EXPECT_EQ(boss->getBossState(), Boss::BossStateRun);
    EXPECT_FLOAT_EQ(boss->getPositionY(), kGroundTop + 5);
    // The bar is checked one frame after the landing, since an update on the ground is what shows
    // it.
    frame();
    EXPECT_TRUE(boss->getHpBar()->isVisible());
    EXPECT_FLOAT_EQ(boss->getPositionX(), 600);
}

TEST_F(BossTest, WalkingBossJumpsAtAGap) {
    // A hole from course x 768 on, reached after the boss has landed.
    writeMap("{1,1,1,1,1,1,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Boss* boss = makeBoss(0);
    bool jumped = false;
    // The loop stops on the first frame of the jump, so the velocity below is still the full
    // take-off speed.
    for (int i = 0; i < 400 && !jumped; ++i) {
        frame();
        jumped = boss->getBossState() == Boss::BossStateJump;
    }
    ASSERT_TRUE(jumped);
    EXPECT_FLOAT_EQ(boss->getVelocity().y, 900);
    const float y = boss->getPositionY();
    frame();
    EXPECT_GT(boss->getPositionY(), y);
}

TEST_F(BossTest, ShotBatchesAlternateNormalAndSpecialByKind) {
    GameBullet* bullets = makeBullets();
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        Boss* boss = makeBoss(c.kind);
        bullets->removeAllChildren();
        std::vector<int> fired;
        for (size_t shot = 0; fired.size() < c.shots.size(); ++shot) {
            // The size before the call separates this call's bullets from earlier ones, so a pair
            // adds two entries.
            const size_t before = bullets->getBullets().size();
            boss->attackAddBullet();
            for (size_t i = before; i < bullets->getBullets().size(); ++i) fired.push_back(bullets->getBullets()[i]->getBulletId());
            // Ends the loop if calls stop producing bullets, which would otherwise keep it running
            // forever.
            ASSERT_LT(shot, 10u);
        }
        EXPECT_EQ(fired, c.shots);
        EXPECT_TRUE(boss->getAttackArmature()->isVisible());
        boss->removeFromParent();
    }
}

TEST_F(BossTest, ShotsStartAtTheirPlacesOverTheGroundAtTheRightEdge) {
    layGround();
    GameBullet* bullets = makeBullets();
    // Heights are measured from the ground at x 800, so the expected places follow the map instead
    // of fixed numbers.
    const float g = static_cast<float>(Global::getInstance()->gameGround->getSpritemGroundHeight(800));
    // Boss 0: three normal shots, then the pair of kind 13.
    Boss* walker = makeBoss(0);
    walker->attackAddBullet();
    EXPECT_EQ(bullets->getBullets().back()->getPosition(), engine::Vec2(800, g + 80));
    walker->attackAddBullet();
    walker->attackAddBullet();
    walker->attackAddBullet();
    std::vector<Bullet*> all = bullets->getBullets();
    // Four calls have given five bullets, because the fourth fired two. They start 20 points
    // further right, one 20 above and one 20 below the height of the normal shot.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3]->getPosition(), engine::Vec2(820, g + 100));
    EXPECT_EQ(all[4]->getPosition(), engine::Vec2(820, g + 60));
    walker->removeFromParent();
    // Boss 1: its stone drops from three quarters of the width, at the top.
    Boss* flyer = makeBoss(1);
    flyer->attackAddBullet();
    // The second shot of kind 1 is its special one; the walker's bullets are still in the list, so
    // only the last entry is read.
    flyer->attackAddBullet();
    EXPECT_EQ(bullets->getBullets().back()->getBulletId(), 14);
    EXPECT_EQ(bullets->getBullets().back()->getPosition(), engine::Vec2(600, 480));
}

TEST_F(BossTest, TimersShootAndDropAtTheirPeriods) {
    GameBullet* bullets = makeBullets();
    Boss* boss = makeBoss(2);
    seconds(3.9);
    EXPECT_TRUE(bullets->getBullets().empty());
    // The first drop came at 2 seconds, while the first shot is due at 4.
    EXPECT_EQ(boss->getDropsDone(), 1);
    seconds(0.2);
    EXPECT_EQ(kinds(bullets), std::vector<int>{11});
    // Drops are counted within a batch. Kind 2 has at least two in its first batch, so the second
    // drop, at 4 seconds, brings the count to 2 instead of starting again at 1.
    EXPECT_EQ(boss->getDropsDone(), 2);
    // The attack effect hides again when it ends.
    seconds(0.6);
    EXPECT_FALSE(boss->getAttackArmature()->isVisible());
}

TEST_F(BossTest, DropBatchesOfTileSixAlternateWithSingleTileSeven) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.kind);
        Boss* boss = makeBoss(c.kind);
        for (int batch = 0; batch < 6; ++batch) {
            // This call opens a new batch, picking its tile and size and setting the count to 1.
            // The loop at the end uses up the rest, so that the next round begins another batch.
            boss->addItem();
            const bool six = batch % 2 == 0;
            EXPECT_EQ(boss->getDropTile(), six ? 6 : 7);
            if (six) {
                EXPECT_GE(boss->getDropsInBatch(), c.dropsMin);
                EXPECT_LE(boss->getDropsInBatch(), c.dropsMax);
            } else {
                EXPECT_EQ(boss->getDropsInBatch(), 1);
            }
            EXPECT_EQ(boss->getDropsDone(), 1);
            while (boss->getDropsDone() < boss->getDropsInBatch()) boss->addItem();
        }
        boss->removeFromParent();
    }
}

TEST_F(BossTest, NoDropsNorShotsOnceTheMapHasEnded) {
    GameBullet* bullets = makeBullets();
    Boss* boss = makeBoss(1);
    play_.mapEnd = true;
    frame();
    // Once the map has ended the boss moves right by 5 points a frame, from 500 to 505 and 510.
    EXPECT_FLOAT_EQ(boss->getPositionX(), 505);
    frame();
    EXPECT_FLOAT_EQ(boss->getPositionX(), 510);
    // Called directly, because the check has to sit in these methods as well as in the timers. The
    // six seconds after them outlast both periods.
    boss->addItem();
    boss->attackAddBullet();
    seconds(6);
    EXPECT_TRUE(bullets->getBullets().empty());
    EXPECT_EQ(boss->getDropsDone(), 0);
}

TEST_F(BossTest, ZeroHpLivesAndTheNextHitKillsAndCountsOnce) {
    Boss* boss = makeBoss(0);
    // The argument is a change, not a new value: 80 less 80 leaves 0, and the boss lives on.
    boss->setHp(-80);
    EXPECT_EQ(boss->getHp(), 0);
    EXPECT_FALSE(boss->getDead());
    EXPECT_EQ(Global::getInstance()->missionCount[MissionKillBoss], 0);
    // Only a hit that would go below zero kills. The stored value stays at 0, and the kill is
    // counted once.
    boss->setHp(-1);
    EXPECT_TRUE(boss->getDead());
    EXPECT_EQ(boss->getHp(), 0);
    EXPECT_EQ(Global::getInstance()->missionCount[MissionKillBoss], 1);
    EXPECT_EQ(play_.bossDefeats, 1);
    EXPECT_EQ(play_.reduceSpeed, 1);
    EXPECT_FALSE(boss->getHpBar()->isVisible());
    // Dead: no update, no timers.
    const float x = boss->getPositionX();
    // The end of the map makes a living boss move, as tested above, so an unchanged position shows
    // that updates have stopped.
    play_.mapEnd = true;
    seconds(6);
    EXPECT_FLOAT_EQ(boss->getPositionX(), x);
}

TEST_F(BossTest, AKillDuringTheCollectCountsButStartsNoDefeat) {
    Boss* boss = makeBoss(1);
    play_.collectBoss = true;
    // One point more than the full 240, so a single hit kills. The mission count rises, but no
    // defeat starts while the collect is running.
    boss->setHp(-241);
    EXPECT_TRUE(boss->getDead());
    EXPECT_EQ(Global::getInstance()->missionCount[MissionKillBoss], 1);
    EXPECT_EQ(play_.bossDefeats, 0);
    EXPECT_EQ(play_.reduceSpeed, 0);
}

TEST_F(BossTest, TheBarDrainsTwoAFrameAndNeverShowsBelowEmpty) {
    Boss* boss = makeBoss(1);
    frame();
    EXPECT_EQ(boss->getDrained(), 2);
    boss->setHp(-10);
    // Drained climbs 4, 6, 8, 10, 12 and then stops past the loss.
    frames(6);
    // The drain takes another step while it is not above the loss. With 10 lost it still steps at
    // 10, stops at 12, and the sixth frame changes nothing.
    EXPECT_EQ(boss->getDrained(), 12);
    EXPECT_FLOAT_EQ(boss->getHpBar()->getPercent(), static_cast<float>((240 - 12) * 100 / 240));
    // At exactly 0 HP the drain runs past the maximum.
    boss->setHp(-230);
    float lowest = 100;
    // From 12 to 242 takes 115 frames, so 130 are enough. The final drain exceeds the maximum of
    // 240 and would give a negative percentage, hence the check on the lowest value seen.
    for (int i = 0; i < 130; ++i) {
        frame();
        lowest = std::min(lowest, boss->getHpBar()->getPercent());
    }
    EXPECT_EQ(boss->getDrained(), 242);
    EXPECT_FLOAT_EQ(lowest, 0);
    EXPECT_FLOAT_EQ(boss->getHpBar()->getPercent(), 0);
}

TEST_F(BossTest, HitFlashSwapsRedAndWhiteAndEndsWhite) {
    Boss* boss = makeBoss(1);
    const engine::Color3B red{255, 0, 0};
    const engine::Color3B white{255, 255, 255};
    boss->addFadeRed();
    EXPECT_TRUE(boss->getIsHit());
    EXPECT_EQ(boss->getArmature()->getColor(), red);
    // Samples are taken a little after each tenth of a second, 0.11 and 0.21, so rounding of frame
    // times cannot put them on the wrong side of a swap.
    seconds(0.11);
    EXPECT_EQ(boss->getArmature()->getColor(), white);
    seconds(0.1);
    EXPECT_EQ(boss->getArmature()->getColor(), red);
    seconds(0.35);
    EXPECT_FALSE(boss->getIsHit());
    EXPECT_EQ(boss->getArmature()->getColor(), white);
}

TEST_F(BossTest, APauseDuringTheFlashLeavesTheBossClean) {
    Boss* boss = makeBoss(1);
    boss->addFadeRed();
    seconds(0.2);
    // Pausing at 0.2 seconds catches the flash halfway. Neither the red colour nor the hit flag
    // may be left over after the boss resumes.
    boss->setBossPause(true);
    seconds(1);
    boss->setBossPause(false);
    seconds(1);
    EXPECT_FALSE(boss->getIsHit());
    EXPECT_EQ(boss->getArmature()->getColor(), (engine::Color3B{255, 255, 255}));
    // And the next hit flashes again.
    boss->addFadeRed();
    EXPECT_TRUE(boss->getIsHit());
}

TEST_F(BossTest, ADeadBossStartsNoFlash) {
    Boss* boss = makeBoss(1);
    // More than its 240 HP, so the boss is already dead when the flash is asked for.
    boss->setHp(-300);
    boss->addFadeRed();
    EXPECT_FALSE(boss->getIsHit());
}

TEST_F(BossTest, PauseHoldsTheTimersAndResumeRestartsThem) {
    GameBullet* bullets = makeBullets();
    Boss* boss = makeBoss(0);
    boss->setBossPause(true);
    // Longer than the 5-second attack period and several drop periods, so a timer still running
    // would show.
    seconds(6);
    EXPECT_TRUE(bullets->getBullets().empty());
    EXPECT_EQ(boss->getDropsDone(), 0);
    boss->setBossPause(false);
    seconds(5.1);
    // Exactly one shot after 5.1 seconds means that the paused time did not count towards the
    // period.
    EXPECT_EQ(kinds(bullets), std::vector<int>{11});
}

TEST_F(BossTest, ABossHiddenByABonusStageStaysSilentThroughPauses) {
    GameBullet* bullets = makeBullets();
    Boss* boss = makeBoss(3);
    boss->rewardLevel(true);
    EXPECT_FALSE(boss->isVisible());
    EXPECT_TRUE(boss->getRewardHidden());
    seconds(5);
    boss->setBossPause(true);
    seconds(1);
    // Resuming would normally start the timers, but the hidden state takes precedence. Nine more
    // seconds cover two attack periods without a shot.
    boss->setBossPause(false);
    seconds(9);
    EXPECT_TRUE(bullets->getBullets().empty());
    EXPECT_EQ(boss->getDropsDone(), 0);
    // Leaving the bonus stage starts the periods from zero: within 4.1 seconds there is one shot
    // at 4 and drops at 2 and 4.
    boss->rewardLevel(false);
    EXPECT_TRUE(boss->isVisible());
    seconds(4.1);
    EXPECT_EQ(kinds(bullets), std::vector<int>{11});
    EXPECT_EQ(boss->getDropsDone(), 2);
}

TEST_F(BossTest, GravityFollowsTheHerosFlight) {
    Hero* hero = makeHero();
    Boss* boss = makeBoss(0);
    frame();
    EXPECT_FLOAT_EQ(boss->getGravity(), -4000);
    hero->updateState(StateFly);
    // The boss picks up the hero's state during its update, so the stronger pull appears only
    // after a frame.
    frame();
    EXPECT_FLOAT_EQ(boss->getGravity(), -4500);
}
