/*
 * Drives the bullet layer in a running scene and reads the outcome off the boss, the fake play
 * layer's fail count and the fake monsters. Bullets are mostly put in by hand at fixed points, so
 * a test decides which boxes overlap. Tests of boss hits and pausing run whole frames, while those
 * of hero hits, beams and clean-up call the layer's check directly, which keeps movement out of
 * the result. Kinds are plain numbers cast to BulletImageID.
 */
#include "hero/GameBullet.h"

#include "hero/Boss.h"
#include "hero/Bullet.h"
#include "tests/hero/HeroTestFixture.h"

namespace {

class GameBulletTest : public HeroTestFixture {
protected:
    // The base goes first because it makes scene_, which the layer is added to. The layer is then
    // resumed, since a paused one skips its checks and frame() would show no hits.
    void SetUp() override {
        HeroTestFixture::SetUp();
        loadArmatures({"daihema", "g_feixingjingshi", "gj_pet_ptgj", "gj_pet_bsgj", "gj_boss_ptgj", "gj_boss_1",
                       "gj_boss_2", "gj_boss_3", "gj_boss_4"});
        bullets_ = GameBullet::createGameBullet();
        scene_->addChild(bullets_, 11, 11);
        bullets_->setBulletPause(false);
    }
    // Bypasses addBullet(), so a test can place beams and boss shots as well. The layer holds the
    // bullet afterwards; don't use the returned pointer once the layer's children have been
    // removed.
    Bullet* add(int kind, engine::Vec2 at, int atk = 0) {
        Bullet* b = Bullet::createBullet(static_cast<BulletImageID>(kind), DirectionRight);
        b->setPosition(at);
        b->setBulletAtk(atk);
        bullets_->addChild(b);
        return b;
    }
    // A boss shot past its warning.
    Bullet* addFlying(int kind, engine::Vec2 at) {
        Bullet* b = add(kind, at);
        b->setWarningStop();
        return b;
    }
    // Sets bossLevel as well, because without it shots pass through the boss. A boss of kind 1
    // starts with 240 hit points, the base of the sums in these tests.
    Boss* addBoss(int kind = 1) {
        play_.bossLevel = true;
        Boss* boss = Boss::createBoss(kind);
        scene_->addChild(boss, 10, 10);
        boss->setBossPause(false);
        return boss;
    }
    GameBullet* bullets_ = nullptr;
};

} // namespace

TEST_F(GameBulletTest, RegistersItselfAndTakesThePetsShots) {
    EXPECT_EQ(Global::getInstance()->gameBullet, bullets_);
    EXPECT_EQ(HeroBulletLayer::current(), bullets_);
    bullets_->addBullet(10, 0, {120, 300}, 7);
    ASSERT_EQ(bullets_->getBullets().size(), 1u);
    Bullet* b = bullets_->getBullets()[0];
    EXPECT_EQ(b->getBulletId(), 10);
    EXPECT_EQ(b->getPosition(), engine::Vec2(120, 300));
    EXPECT_EQ(b->getBulletAtk(), 7);
    // Kind 17 is turned down, so the count stays at one.
    bullets_->addBullet(17, 0, {0, 0}, 1);
    EXPECT_EQ(bullets_->getBullets().size(), 1u);
}

TEST_F(GameBulletTest, PetShotsAndBeamsHitTheBossOnce) {
    struct Case {
        int kind;
        int atk;
    };
    const Case cases[] = {{10, 3}, {0, 5}, {9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Boss* boss = addBoss();
        // Inside the boss's box at (460..540, 200..290).
        Bullet* b = add(c.kind, {500, 240}, c.atk);
        frame();
        EXPECT_EQ(boss->getHp(), 240 - c.atk);
        EXPECT_EQ(b->getIsBulletBlow(), 1);
        EXPECT_TRUE(boss->getIsHit());
        // The shot still lies on the boss, but a spent bullet takes nothing more: with attack 3
        // the boss stays at 237.
        frames(5);
        EXPECT_EQ(boss->getHp(), 240 - c.atk);
        boss->removeFromParent();
        bullets_->removeAllChildren();
        frame();
    }
}

TEST_F(GameBulletTest, SeveralShotsHitInOneFrameAndTheKillingOneStartsTheDefeat) {
    Boss* boss = addBoss();
    // setHp() adds to the hit points: 240 - 237 leaves 3. Shots of 2 then bring it to 1 and to -1,
    // so the defeat falls on the second of three.
    boss->setHp(-237);
    for (int i = 0; i < 3; ++i) add(10, {500, 240}, 2);
    frame();
    EXPECT_TRUE(boss->getDead());
    EXPECT_EQ(play_.bossDefeats, 1);
    EXPECT_EQ(Global::getInstance()->missionCount[MissionKillBoss], 1);
    // The second shot killed it: the third meets a dead boss and stays whole.
    EXPECT_EQ(bullets_->getBullets()[2]->getIsBulletBlow(), 0);
}

TEST_F(GameBulletTest, BossShotsAndAHiddenBossAreNotHit) {
    Boss* boss = addBoss();
    addFlying(11, {500, 240});
    frame();
    EXPECT_EQ(boss->getHp(), 240);
    // The boss is resumed again after this, so a pause can't be the reason why the shot of 4 stays
    // whole.
    boss->rewardLevel(true);
    boss->setBossPause(true);
    boss->setBossPause(false);
    Bullet* shot = add(10, {500, 240}, 4);
    frame();
    EXPECT_EQ(boss->getHp(), 240);
    EXPECT_EQ(shot->getIsBulletBlow(), 0);
}

TEST_F(GameBulletTest, NoBossLevelNoBossHits) {
    Boss* boss = addBoss();
    // Must come after addBoss(), which switches the boss level on.
    play_.bossLevel = false;
    add(10, {500, 240}, 4);
    frame();
    EXPECT_EQ(boss->getHp(), 240);
}

// Giant, sprint and shield save the hero and use up the bullet; blink saves it and leaves the
// bullet whole. One hero serves the whole table, so fails, bullets and buffs are reset between
// cases.
TEST_F(GameBulletTest, BossShotsKillTheHeroUnlessAPowerUpProtectsIt) {
    struct Case {
        const char* name;
        int buff;
        bool dies;
        bool blows;
    };
    const Case cases[] = {{"none", -1, true, false},
                          {"giant", BuffGiant, false, true},
                          {"sprint", BuffSprint, false, true},
                          {"shield", BuffShield, false, true},
                          {"blink", BuffBlink, false, false}};
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        for (int kind : {11, 13, 14, 15, 16}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(kind));
            play_.fails = 0;
            if (c.buff >= 0) hero->addHeroBuff(c.buff, -1, 30);
            // Read after the buff starts, because a giant's box differs: its middle is at (226,
            // 153), against (250, 126) for the standing hero.
            const engine::Rect box = hero->getBlockCollision("block");
            // Kind 14 hurts without setWarningStop(); its warning flag is set once the stone has
            // landed.
            Bullet* b = kind == 14 ? add(kind, {box.midX(), box.midY()}) : addFlying(kind, {box.midX(), box.midY()});
            bullets_->hitHero();
            EXPECT_EQ(play_.fails, c.dies ? 1 : 0);
            EXPECT_EQ(b->getIsBulletBlow(), c.blows ? 1 : 0);
            if (c.buff == BuffShield) {
                EXPECT_FALSE(hero->getHeroIsBuff(BuffShield));
            }
            // Spent, it hurts no more.
            play_.fails = 0;
            if (c.blows) {
                // Ended first, so that a giant or sprint still running can't be what makes the
                // second pass harmless.
                if (HeroBuff* buff = hero->getHeroBuff(c.buff)) buff->heroBuffOver();
                bullets_->hitHero();
                EXPECT_EQ(play_.fails, 0);
            }
            bullets_->removeAllChildren();
            // Blink needs this, as the branch above skips it; otherwise it would still cover the
            // hero for the next kind.
            if (c.buff >= 0) {
                if (HeroBuff* buff = hero->getHeroBuff(c.buff)) buff->heroBuffOver();
            }
        }
    }
}

TEST_F(GameBulletTest, WarningLandedAndOtherBulletsEndTheHeroTestHarmlessly) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const engine::Rect box = hero->getBlockCollision("block");
    const engine::Vec2 at{box.midX(), box.midY()};
    // A warning shot, a pet shot in front of a live boss shot, a landed stone.
    add(11, at);
    bullets_->hitHero();
    EXPECT_EQ(play_.fails, 0);
    bullets_->removeAllChildren();
    // Order matters: hitHero() meets the pet shot first and stops there, so the live boss shot
    // behind it, deadly on its own, is not reached.
    add(10, at);
    addFlying(11, at);
    bullets_->hitHero();
    EXPECT_EQ(play_.fails, 0);
    bullets_->removeAllChildren();
    // A stone that has landed away from the hero, then carried onto it.
    Bullet* stone = add(14, {700, 90});
    frames(2);
    ASSERT_TRUE(stone->getIsWarning());
    // Moved by hand with no frame in between, so the landed flag is what spares the hero.
    stone->setPosition(at);
    bullets_->hitHero();
    EXPECT_EQ(play_.fails, 0);
    bullets_->removeAllChildren();
    Bullet* hidden = addFlying(13, at);
    hidden->setVisible(false);
    bullets_->hitHero();
    EXPECT_EQ(play_.fails, 0);
}

TEST_F(GameBulletTest, BeamsBlowUpMonstersOfTypesThreeAndSevenUntilHidden) {
    FakeEnemyList monsters;
    Bullet* beam = add(2, {100, 200});
    // The beam's box: (100..570, 190..210).
    FakeEnemy& bear = monsters.add(3, {200, 180, 40, 40});
    FakeEnemy& box = monsters.add(7, {400, 180, 40, 40});
    FakeEnemy& mole = monsters.add(0, {300, 180, 40, 40});
    FakeEnemy& far = monsters.add(3, {700, 180, 40, 40});
    // The type 0 monster stands inside the beam and is spared for its type; the last one starts at
    // x 700, past the beam's end at 570.
    bullets_->crazyBlastinghitEnemy();
    EXPECT_EQ(bear.blows, 1);
    EXPECT_EQ(box.blows, 1);
    EXPECT_EQ(mole.blows, 0);
    EXPECT_EQ(far.blows, 0);
    // A pet shot blows nothing; a hidden beam neither.
    FakeEnemy& next = monsters.add(3, {150, 180, 40, 40});
    // The new monster spans x 150 to 190, within the beam's box, so hiding the beam is what saves
    // it.
    beam->setVisible(false);
    add(10, {160, 200});
    bullets_->crazyBlastinghitEnemy();
    EXPECT_EQ(next.blows, 0);
}

TEST_F(GameBulletTest, CleanUpRemovesOneSpentBulletAFrame) {
    struct Case {
        int kind;
        engine::Vec2 at;
        bool hide;
        bool removed;
    };
    // W 800: pet bullets past W + box width go, boss shots only on the left.
    const Case cases[] = {{10, {830, 240}, false, true},  {10, {810, 240}, false, false},
                          {0, {1271, 240}, false, true},  {11, {-41, 240}, false, true},
                          {11, {900, 240}, false, false}, {13, {400, 240}, true, true},
                          {14, {400, -65}, false, true},  {14, {400, -10}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Boss shots other than the stone are taken past their warning, so they are judged as
        // flying shots.
        Bullet* b = c.kind == 10 || c.kind == 0 || c.kind == 14 ? add(c.kind, c.at) : addFlying(c.kind, c.at);
        if (c.hide) b->setVisible(false);
        b->setBulletPause(true);
        bullets_->checkScreenOut();
        EXPECT_EQ(bullets_->getBullets().size(), c.removed ? 0u : 1u);
        bullets_->removeAllChildren();
    }
    // Three hidden bullets and one call leave two, so a crowd of spent bullets takes as many
    // frames to clear.
    for (int i = 0; i < 3; ++i) add(13, {100, 100})->setVisible(false);
    bullets_->checkScreenOut();
    EXPECT_EQ(bullets_->getBullets().size(), 2u);
}

TEST_F(GameBulletTest, ScreenSweepHidesAllButPetShotsAndMarkers) {
    // Runs over the whole enum, so a newly added kind is expected to be swept too.
    for (int kind = 0; kind < BulletImageIDNum; ++kind) add(kind, {300, 300});
    bullets_->removeScreenAlBullet();
    for (Bullet* b : bullets_->getBullets()) {
        const int kind = b->getBulletId();
        EXPECT_EQ(b->isVisible(), kind == 10 || kind == 12) << kind;
    }
    // Hidden bullets go one a frame, so the frames here must not be fewer than the kinds swept.
    frames(20);
    EXPECT_EQ(bullets_->getBullets().size(), 2u);
}

TEST_F(GameBulletTest, PauseStopsTheChecksAndTheBullets) {
    Boss* boss = addBoss();
    // The boss stays paused to the end and still drops to 236: its own pause doesn't shield it,
    // the layer's does.
    boss->setBossPause(true);
    bullets_->setBulletPause(true);
    Bullet* shot = add(10, {500, 240}, 4);
    // Added after the layer was paused, the shot is paused by itself so that it stays on the boss.
    shot->setBulletPause(true);
    frames(3);
    EXPECT_EQ(boss->getHp(), 240);
    bullets_->setBulletPause(false);
    frame();
    EXPECT_EQ(boss->getHp(), 236);
}
