/*
 * Drives single bullets frame by frame on a test scene and checks how each kind looks, waits,
 * flies, lands and blows up. A test adds a bullet through the fixture, sets the shared play
 * layer's state (boss level, frenzy), runs frames and reads back position, block box and shown
 * animation. Kinds are plain numbers cast to the bullet ID. The order matters: armatures are
 * loaded before a bullet is created, and the ground is laid before a stone falls.
 */
#include "hero/Bullet.h"

#include "hero/Boss.h"
#include "tests/hero/HeroTestFixture.h"

#include <cmath>

namespace {

class BulletTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        loadArmatures({"daihema", "g_feixingjingshi", "gj_pet_ptgj", "gj_pet_bsgj", "gj_boss_ptgj", "gj_boss_1",
                       "gj_boss_2", "gj_boss_3", "gj_boss_4"});
    }
    // The kind is an int so that the case tables can list kinds by number. The bullet is placed
    // and put on the scene first, then released from pause, so its first frame starts from the
    // given point.
    Bullet* addBullet(int kind, engine::Vec2 at) {
        Bullet* b = Bullet::createBullet(static_cast<BulletImageID>(kind), DirectionRight);
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->setPosition(at);
        scene_->addChild(b);
        b->setBulletPause(false);
        return b;
    }
    // A flying boss at its place on the boss level.
    Boss* addBoss() {
        // Set before the boss is created, and it stays true for the rest of the test, even after
        // the boss is taken off the scene.
        play_.bossLevel = true;
        Boss* boss = Boss::createBoss(1);
        scene_->addChild(boss, 10, 10);
        return boss;
    }
    // Joins armature name and current movement as "name/movement", so one comparison checks both.
    // A bullet with no armature under the tag gives an empty string, which matches no table row.
    static std::string shownArmature(const Bullet* b) {
        auto* a = dynamic_cast<engine::Armature*>(b->getChildByTag(Bullet::kArmatureTag));
        return a ? a->getArmatureName() + "/" + a->getAnimation()->getCurrentMovementID() : "";
    }
};

struct KindCase {
    int kind;
    const char* shown;
    bool warning;
    // The sample box of bone "block", relative to the bullet.
    engine::Rect box;
};

// Rows marked as warning show the shared marker and have an empty block box, so they have no area
// to hit with yet. Kind 12 shows the same marker armature but is no warning and does have a box.
const KindCase kKinds[] = {
    {0, "gj_pet_bsgj/pet_bisha", false, {0, -10, 470, 20}},
    {9, "gj_pet_bsgj/pet_bisha", false, {0, -10, 470, 20}},
    {10, "gj_pet_ptgj/pet_leiguangdan1", false, {-12, -12, 24, 24}},
    {11, "g_feixingjingshi/feixingjingshi", true, {}},
    {12, "g_feixingjingshi/feixingjingshi", false, {-16, 0, 32, 32}},
    {13, "g_feixingjingshi/feixingjingshi", true, {}},
    {14, "gj_boss_2/boss2Attack", false, {}},
    {15, "g_feixingjingshi/feixingjingshi", true, {}},
    {16, "g_feixingjingshi/feixingjingshi", true, {}},
};

} // namespace

// These bullets are neither placed nor put on the scene, so the block box comes out relative to
// the origin and can be compared with the table as it stands.
TEST_F(BulletTest, EachKindShowsItsArmatureOrTheWarningMarker) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        Bullet* b = Bullet::createBullet(static_cast<BulletImageID>(c.kind), DirectionRight);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getBulletId(), c.kind);
        EXPECT_EQ(b->getIsBulletBlow(), 0);
        EXPECT_EQ(b->getBulletAtk(), 0);
        EXPECT_EQ(b->getIsWarning(), c.warning);
        EXPECT_EQ(shownArmature(b), c.shown);
        EXPECT_EQ(b->getArmatrueBlockBox(), c.box);
        if (c.warning) {
            EXPECT_FLOAT_EQ(b->getChildByTag(Bullet::kArmatureTag)->getPositionX(), -400);
        }
    }
    // The nearest numbers on either side of the valid kinds, 0 to 16, give null instead of a
    // bullet.
    for (int kind : {-1, 17}) EXPECT_EQ(Bullet::createBullet(static_cast<BulletImageID>(kind), DirectionRight), nullptr);
    Bullet* mirrored = Bullet::createBullet(BulletPetShot, DirectionLeft);
    EXPECT_FLOAT_EQ(mirrored->getArmature()->getScaleX(), -1);
}

TEST_F(BulletTest, BossShotsWaitOneAndAHalfSecondsThenFlyLeft) {
    struct Case {
        int kind;
        const char* shown;
        engine::Rect box;
    };
    // The boxes are relative to the bullet; the check below adds its position.
    const Case cases[] = {{11, "gj_boss_ptgj/boss_ptAttack", {-20, -20, 40, 40}},
                          {13, "gj_boss_1/boss1Attack", {-20, -15, 40, 30}},
                          {15, "gj_boss_3/boss3Attack", {-25, -25, 50, 50}},
                          {16, "gj_boss_4/boss4Attack", {-30, -20, 60, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Bullet* b = addBullet(c.kind, {800, 160});
        // At 60 frames a second the wait of 1.5 seconds is 90 frames: after 89 the marker still
        // stands, and the next frame swaps in the shot.
        frames(89);
        EXPECT_TRUE(b->getIsWarning());
        EXPECT_EQ(b->getPosition(), engine::Vec2(800, 160));
        frame();
        EXPECT_FALSE(b->getIsWarning());
        EXPECT_EQ(shownArmature(b), c.shown);
        // The swap frame does not move the shot, so the box is still measured from (800, 160): for
        // kind 11 that is (780, 140, 40, 40).
        EXPECT_EQ(b->getArmatrueBlockBox(), (engine::Rect{800 + c.box.origin.x, 160 + c.box.origin.y, c.box.size.width,
                                                           c.box.size.height}));
        // The scroll step (-7) and 400 points a second.
        const float x = b->getPositionX();
        frame();
        // The driving force of -480 times 0.016 is -7.68, cut to -7; with 400 / 60 = 6.667 the
        // shot moves 13.667 points left in one frame.
        EXPECT_NEAR(b->getPositionX(), x - 7 - 400.0f / 60, 1e-3);
        EXPECT_FLOAT_EQ(b->getPositionY(), 160);
        b->removeFromParent();
    }
}

// A pet shot covers 10 points a frame along the line to its target. With the boss the line is
// (300, 145), 333.2 long, so one frame leads from (200, 100) to about (209.0, 104.35). Without a
// boss it aims at the fixed point (1000, 240).
TEST_F(BulletTest, PetShotsHomeOnTheBossOrFlyOffToTheRight) {
    struct Case {
        const char* name;
        bool boss;
        engine::Vec2 target;
    };
    // The flying boss's box centre: (500, 200 + 45).
    const Case cases[] = {{"boss", true, {500, 245}}, {"no boss", false, {1000, 240}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.boss) addBoss();
        Bullet* b = addBullet(BulletPetShot, {200, 100});
        frame();
        const engine::Vec2 dir = c.target - engine::Vec2(200, 100);
        const engine::Vec2 expected = engine::Vec2(200, 100) + engine::Vec2(dir.x / dir.length() * 10, dir.y / dir.length() * 10);
        EXPECT_NEAR(b->getPositionX(), expected.x, 1e-3);
        EXPECT_NEAR(b->getPositionY(), expected.y, 1e-3);
        // Takes the boss away as well, which is what makes the second case one without a boss.
        scene_->removeAllChildren();
        frame();
    }
}

// With no boss the target is the very point the shot sits on. The distance is then 0, and dividing
// by it to get a direction would turn the position into NaN.
TEST_F(BulletTest, AShotSittingOnItsTargetStaysWhole) {
    Bullet* b = addBullet(BulletPetShot, {1000, 240});
    frames(3);
    EXPECT_EQ(b->getPosition(), engine::Vec2(1000, 240));
    EXPECT_FALSE(std::isnan(b->getPositionX()));
}

TEST_F(BulletTest, DuringFrenzyPetShotsDriftWithTheScrollAndBeamsHold) {
    addBoss();
    Bullet* shot = addBullet(BulletPetShot, {200, 100});
    Bullet* beam = addBullet(3, {150, 245});
    // One frame before the frenzy gives the shot a homing step and the beam its scale, the values
    // the later checks build on.
    frame();
    const float scale = beam->getScale();
    play_.crazy = true;
    frame();
    // The homing step brings x to about 209.0; the frenzy frame adds only the 7 points of scroll,
    // to the right, giving about 216.0.
    EXPECT_NEAR(shot->getPositionX(), 200 + 10 * (300.0f / std::hypot(300.0f, 145.0f)) + 7, 1e-3);
    EXPECT_FLOAT_EQ(beam->getScale(), scale);
}

// The beam's box is 470 wide, so a scale of distance / 470 makes it just reach the boss. From (30,
// 245) that is 470 / 470 = 1; from (200, -55) it is 424.26 / 470, about 0.903.
TEST_F(BulletTest, BeamsStretchAndTurnTowardTheBoss) {
    addBoss();
    struct Case {
        engine::Vec2 from;
        float rotation;
    };
    // Toward (500, 245): level, from below (turned anticlockwise), from above.
    const Case cases[] = {{{30, 245}, 0}, {{200, -55}, -45}, {{200, 545}, 45}};
    for (const Case& c : cases) {
        Bullet* beam = addBullet(0, c.from);
        frame();
        EXPECT_NEAR(beam->getScale(), c.from.distance({500, 245}) / 470, 1e-4);
        EXPECT_NEAR(beam->getArmature()->getRotation(), c.rotation, 1e-3);
        // Its hit box is the one taken at creation.
        EXPECT_EQ(beam->getArmatrueBlockBox(), (engine::Rect{c.from.x, c.from.y - 10, 470, 20}));
        beam->removeFromParent();
    }
}

// For this kind the warning flag turns true on landing, so the loop uses it as the sign that the
// stone is down. The limit of 60 frames keeps a stone that never lands from hanging the test.
TEST_F(BulletTest, StoneFallsLandsAndThenGoesWithTheCourse) {
    layGround();
    Bullet* stone = addBullet(BulletBoss2, {600, 480});
    const float g = static_cast<float>(Global::getInstance()->gameGround->getSpritemGroundHeight(600));
    int n = 0;
    while (!stone->getIsWarning() && n++ < 60) frame();
    ASSERT_TRUE(stone->getIsWarning());
    EXPECT_FLOAT_EQ(stone->getPositionY(), g);
    // 480 - 15 n reaches the 15-point window above the ground.
    EXPECT_LE(480 - 15.0f * static_cast<float>(n - 1), g + 15);
    // Once landed, the stone moves only with the scroll, 7 points left a frame, and keeps its
    // height.
    const float x = stone->getPositionX();
    frame();
    EXPECT_FLOAT_EQ(stone->getPositionX(), x - 7);
    EXPECT_FLOAT_EQ(stone->getPositionY(), g);
}

TEST_F(BulletTest, StoneOverAGapFallsOnThrough) {
    writeMap("{4,4,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Bullet* stone = addBullet(BulletBoss2, {600, 100});
    frames(10);
    EXPECT_FALSE(stone->getIsWarning());
    // Ten frames at 15 points each: 100 - 150 = -50, with no stop at ground level.
    EXPECT_FLOAT_EQ(stone->getPositionY(), -50);
}

// Blowing sets the blown mark at once, but what is seen differs: a pet shot plays a second
// movement and hides when it is over, boss shots hide immediately, and a beam stays in view.
TEST_F(BulletTest, BlowingByKind) {
    Bullet* shot = addBullet(BulletPetShot, {100, 100});
    shot->setBulletBlow();
    EXPECT_EQ(shot->getIsBulletBlow(), 1);
    EXPECT_EQ(shot->getArmature()->getAnimation()->getCurrentMovementID(), "pet_leiguangdan2");
    EXPECT_TRUE(shot->isVisible());
    seconds(0.6);
    EXPECT_FALSE(shot->isVisible());
    for (int kind : {11, 13, 14, 15, 16}) {
        Bullet* b = addBullet(kind, {100, 100});
        b->setBulletBlow();
        EXPECT_FALSE(b->isVisible()) << kind;
    }
    Bullet* beam = addBullet(5, {100, 100});
    beam->setBulletBlow();
    EXPECT_TRUE(beam->isVisible());
    EXPECT_EQ(beam->getIsBulletBlow(), 1);
}

TEST_F(BulletTest, PauseHoldsTheWarningAndTheFlight) {
    Bullet* b = addBullet(BulletBossShot, {800, 160});
    b->setBulletPause(true);
    // Twice the 1.5-second wait, so a timer still running under the pause would have ended it.
    seconds(3);
    EXPECT_TRUE(b->getIsWarning());
    b->setBulletPause(false);
    // Just over the full wait, enough for the warning to end after the resume.
    seconds(1.6);
    EXPECT_FALSE(b->getIsWarning());
    b->setBulletPause(true);
    const float x = b->getPositionX();
    frames(5);
    EXPECT_FLOAT_EQ(b->getPositionX(), x);
}
