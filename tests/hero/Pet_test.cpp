#include "hero/Pet.h"

#include "hero/Bullet.h"
#include "hero/GameBullet.h"

#include "tests/hero/HeroTestFixture.h"

#include <algorithm>

namespace {

class PetTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        loadArmatures({"c_texiao", "c_pangding", "c_yibu", "c_manafei", "c_pet_boss4"});
    }
    Pet* addPet(int kind, int slot) {
        Pet* pet = Pet::createPet(kind, slot);
        EXPECT_NE(pet, nullptr);
        if (pet) scene_->addChild(pet, 12, 12);
        return pet;
    }
    FakeBulletLayer bullets_;
};

// Kinds 0..9 in slots 0..5 only; each slot's place, raised by the screen's
// height beyond 480.
TEST_F(PetTest, CreationTakesItsSlotPointAndRejectsWhatIsOutside) {
    EXPECT_EQ(Pet::createPet(10, 0), nullptr);
    EXPECT_EQ(Pet::createPet(-1, 0), nullptr);
    EXPECT_EQ(Pet::createPet(0, 6), nullptr);
    Global::getInstance()->ScreenSize = {800, 540};
    struct Case {
        int kind;
        int slot;
        float x;
        float y;
    };
    const Case cases[] = {{Pet0, 0, 450, 300}, {Pet2, 3, 100, 300}, {Pet4, 4, 300, 310}, {Pet9, 5, 220, 360}};
    for (const Case& c : cases) {
        Pet* pet = addPet(c.kind, c.slot);
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getPosition(), engine::Vec2(c.x, c.y));
        EXPECT_EQ(pet->getPetImageId(), c.kind);
        EXPECT_EQ(pet->getPewId(), c.slot);
        EXPECT_FALSE(pet->getAttackSlay());
        EXPECT_GT(pet->getBlockCollision().size.width, 0);
    }
}

// A slay attack: 0.5 s to the slay point, one beam of the kind's attack, the
// play layer's slay flag for 1.5 s; in the frenzy at once, 60 higher, for
// 9.5 s (7.5 s in the tutorial).
TEST_F(PetTest, SlayAttackMovesFiresOnceAndEnds) {
    struct Case {
        const char* name;
        bool frenzy;
        bool tutorial;
        double hold;
    };
    const Case cases[] = {{"run", false, false, 1.5}, {"frenzy", true, false, 9.5}, {"frenzy tutorial", true, true, 7.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bullets_.shots.clear();
        play_.reset();
        play_.crazy = c.frenzy;
        play_.teachLv = c.tutorial;
        Pet* pet = addPet(Pet2, 1);
        ASSERT_NE(pet, nullptr);
        pet->addAttackSlay();
        EXPECT_TRUE(pet->getAttackSlay());
        if (!c.frenzy) {
            EXPECT_TRUE(bullets_.shots.empty());
            seconds(0.5);
            frame();
            EXPECT_EQ(pet->getPosition(), engine::Vec2(150, 220));
            EXPECT_TRUE(play_.attackSlay);
        } else {
            EXPECT_EQ(pet->getPosition(), engine::Vec2(150, 280));
            EXPECT_FALSE(play_.attackSlay);
        }
        ASSERT_EQ(bullets_.shots.size(), 1u);
        EXPECT_EQ(bullets_.shots[0].id, Pet2);
        EXPECT_EQ(bullets_.shots[0].atk, 12);
        EXPECT_TRUE(play_.arrived);
        seconds(c.hold - 0.1);
        EXPECT_TRUE(pet->getAttackSlay());
        seconds(0.2);
        EXPECT_FALSE(pet->getAttackSlay());
        EXPECT_FALSE(play_.attackSlay);
        EXPECT_EQ(pet->getPetState(), Pet::PetStateFall);
        EXPECT_EQ(bullets_.shots.size(), 1u);
    }
}

// Following the hero: 2 points a frame back to the slot column, carried back
// by the scroll step, never left of 0, and neither during a slay.
TEST_F(PetTest, KeepPointAndBarriersMoveFollowTheSlotUnlessSlaying) {
    Pet* pet = addPet(Pet0, 2);
    ASSERT_NE(pet, nullptr);
    pet->setPositionX(100);
    pet->keepPoint();
    EXPECT_FLOAT_EQ(pet->getPositionX(), 102);
    pet->setPositionX(170);
    pet->keepPoint();
    EXPECT_FLOAT_EQ(pet->getPositionX(), 150);
    pet->barriersMove();
    EXPECT_FLOAT_EQ(pet->getPositionX(), 150 - 7); // -480 * 0.016 cut to -7
    pet->setPositionX(-3);
    pet->barriersMove();
    EXPECT_FLOAT_EQ(pet->getPositionX(), 0);
    pet->setAttackSlay(true);
    pet->keepPoint();
    pet->barriersMove();
    EXPECT_FLOAT_EQ(pet->getPositionX(), 0);
}

// A fly-slot pet bobs between 50 above and 55 below its place, and a pause
// holds it where it is.
TEST_F(PetTest, FlySlotPetBobsAndPauses) {
    Pet* pet = addPet(Pet4, 4);
    ASSERT_NE(pet, nullptr);
    float top = 0;
    float bottom = 1000;
    for (int i = 0; i < 80; ++i) {
        frame();
        top = std::max(top, pet->getPositionY());
        bottom = std::min(bottom, pet->getPositionY());
    }
    EXPECT_FLOAT_EQ(top, 300);
    EXPECT_FLOAT_EQ(bottom, 195);
    pet->setPetPause(true);
    const engine::Vec2 at = pet->getPosition();
    seconds(1);
    EXPECT_EQ(pet->getPosition(), at);
    pet->setPetPause(false);
    frame();
    EXPECT_NE(pet->getPosition(), at);
}

// A runner pet falls from its slot height under -4000 points/s² and lands on
// the flat ground one point above its top, in frame 17.
TEST_F(PetTest, RunnerPetFallsOntoTheGroundAndRuns) {
    layGround();
    Pet* pet = addPet(Pet0, 1);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getPetState(), Pet::PetStateFall);
    frames(16);
    EXPECT_NEAR(pet->getPositionY(), 240 - 2000.0 * (16.0 / 60) * (16.0 / 60), 1e-3);
    EXPECT_EQ(pet->getPetState(), Pet::PetStateFall);
    frame();
    EXPECT_FLOAT_EQ(pet->getPositionY(), kGroundTop + 1);
    EXPECT_EQ(pet->getPetState(), Pet::PetStateRun);
    EXPECT_EQ(pet->getVelocity().y, 0);
    frames(30);
    EXPECT_FLOAT_EQ(pet->getPositionY(), kGroundTop + 1);
    EXPECT_EQ(pet->getPetState(), Pet::PetStateRun);
    EXPECT_FLOAT_EQ(pet->getFrameTime(), 1.0f / 60);
}

// Created over a hole, a runner pet starts rising at 900 points/s.
TEST_F(PetTest, CreationOverAGapStartsAJump) {
    writeMap("{4,4,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    layGround();
    Pet* pet = addPet(Pet0, 2);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getPetState(), Pet::PetStateJump);
    EXPECT_EQ(pet->getVelocity().y, 900);
}

// Over a gap wider than its jump a runner pet hangs where its climb stopped:
// at the top of the jump from the ground, or just past y 300; it falls onto
// the first solid ground the course brings under it.
TEST_F(PetTest, RunnerPetHangsOverAWideGapUntilGroundComes) {
    struct Case {
        const char* name;
        float startY;
        float hangY;
    };
    // 81 + 900 t - 2000 t² after 13 frames; 290 + one frame's climb.
    const Case cases[] = {{"from the ground", kGroundTop + 1, 81 + 195 - 2000.0f * (13.0f / 60) * (13.0f / 60)},
                          {"near the top", 290, 290 + 15 - 2000.0f / 3600}};
    writeMap("{1,1,4,4,4,4,4,4}", "{0,128,128,128,128,128,128,128}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play_.reset();
        Global::getInstance()->pets.clear();
        scene_->removeAllChildren();
        layGround();
        Pet* pet = addPet(Pet0, 1);
        ASSERT_NE(pet, nullptr);
        // Over the hole that starts at course x 256, 56 points ahead.
        play_.offset = 70;
        pet->setPositionY(c.startY);
        pet->setPetState(Pet::PetStateJump);
        frames(20);
        EXPECT_EQ(pet->getPetState(), Pet::PetStateJump);
        EXPECT_NEAR(pet->getPositionY(), c.hangY, 1e-3);
        frames(60);
        EXPECT_NEAR(pet->getPositionY(), c.hangY, 1e-3);
        // The map repeats: it falls on the first frame with solid ground
        // under its x, and lands.
        GameGround* ground = Global::getInstance()->gameGround;
        ASSERT_NE(ground, nullptr);
        int n = 0;
        while (pet->getPetState() == Pet::PetStateJump && n++ < 200) {
            EXPECT_NE(ground->getGroundType(200), 1);
            frame();
        }
        EXPECT_EQ(pet->getPetState(), Pet::PetStateFall);
        EXPECT_EQ(ground->getGroundType(200), 1);
        while (pet->getPetState() != Pet::PetStateRun && n++ < 300) frame();
        EXPECT_FLOAT_EQ(pet->getPositionY(), kGroundTop + 1);
    }
}

// A running pet reaching the edge of a hole jumps, and one reaching a higher
// stone (top 116) jumps onto it.
TEST_F(PetTest, RunnerPetJumpsAtAHoleAndOntoAStone) {
    struct Case {
        const char* name;
        const char* tiles;
        float endY;
    };
    const Case cases[] = {{"hole", "{1,1,1,4,4,4,4,4}", -1}, {"stone", "{1,1,1,3,3,3,3,3}", 117}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play_.reset();
        Global::getInstance()->pets.clear();
        scene_->removeAllChildren();
        writeMap(c.tiles, "{0,128,128,128,128,128,128,128}");
        GroundLoad::sharedDataRead()->clearJson();
        layGround();
        Pet* pet = addPet(Pet0, 1);
        ASSERT_NE(pet, nullptr);
        frames(17);
        ASSERT_EQ(pet->getPetState(), Pet::PetStateRun);
        int n = 0;
        while (pet->getPetState() == Pet::PetStateRun && n++ < 100) frame();
        EXPECT_EQ(pet->getPetState(), Pet::PetStateJump);
        EXPECT_FLOAT_EQ(pet->getPositionY(), kGroundTop + 1);
        EXPECT_EQ(pet->getVelocity().y, 900);
        if (c.endY < 0) {
            // Its box has just left the last solid tile (course x 384).
            EXPECT_GT(pet->getBlockCollision().minX() + play_.offset, 384);
            EXPECT_LE(pet->getBlockCollision().minX() + play_.offset, 384 + 7);
            continue;
        }
        // The stone's box was one scroll step ahead of the pet's.
        EXPECT_LE(384 - play_.offset - pet->getBlockCollision().maxX(), 7);
        n = 0;
        while (pet->getPetState() != Pet::PetStateRun && n++ < 100) frame();
        EXPECT_FLOAT_EQ(pet->getPositionY(), c.endY);
    }
}

// The gravity follows the hero's state from frame to frame: -4500 only while
// it flies.
TEST_F(PetTest, GravityFollowsTheHerosFlight) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    Pet* pet = addPet(Pet0, 2);
    ASSERT_NE(pet, nullptr);
    const std::pair<HeroState, float> cases[] = {
        {StateFly, -4500}, {StateRun, -4000}, {StateFly, -4500}, {StateJump, -4000}};
    for (const auto& [state, gravity] : cases) {
        hero->updateState(state);
        frame();
        EXPECT_EQ(pet->getGravity(), gravity) << state;
    }
}

// During the frenzy a runner pet stays where it is, while a fly-slot pet
// goes on bobbing.
TEST_F(PetTest, FrenzyHoldsRunnerPetsButNotTheBob) {
    layGround();
    play_.crazy = true;
    Pet* runner = addPet(Pet0, 3);
    Pet* flyer = addPet(Pet4, 5);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(flyer, nullptr);
    frames(30);
    EXPECT_EQ(runner->getPosition(), engine::Vec2(100, 240));
    EXPECT_NE(flyer->getPositionY(), 300);
    play_.crazy = false;
    frames(17);
    EXPECT_FLOAT_EQ(runner->getPositionY(), kGroundTop + 1);
}

// At the course end a pet at x 400 or beyond leaves at once: 0.5 s, then 800
// points right in 2 s; the others first walk right, 480 points/s in slots 1 to
// 3 and 240 in 4 and 5. A pause and resume afterwards do not start it again.
TEST_F(PetTest, MapEndWalksOutAndLeavesOnce) {
    struct Case {
        int kind;
        int slot;
        int walkFrames;
    };
    const Case cases[] = {{Pet0, 0, 0}, {Pet2, 1, 25}, {Pet0, 3, 38}, {Pet4, 4, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        play_.reset();
        Pet* pet = addPet(c.kind, c.slot);
        ASSERT_NE(pet, nullptr);
        play_.mapEnd = true;
        const float y = pet->getPositionY();
        frames(c.walkFrames);
        EXPECT_FALSE(pet->getLeaving());
        frame();
        ASSERT_TRUE(pet->getLeaving());
        const float leaveX = pet->getPositionX();
        EXPECT_GE(leaveX, 400);
        EXPECT_LT(leaveX, c.walkFrames ? 408.0f : 451.0f);
        // Nothing else moves it: no bob, no fall.
        EXPECT_EQ(pet->getPositionY(), y);
        seconds(0.5);
        EXPECT_NEAR(pet->getPositionX(), leaveX, 1e-3);
        seconds(2.1);
        EXPECT_NEAR(pet->getPositionX(), leaveX + 800, 1e-3);
        pet->setPetPause(true);
        pet->setPetPause(false);
        seconds(3);
        EXPECT_NEAR(pet->getPositionX(), leaveX + 800, 1e-3);
    }
}

// A pause holds a falling runner pet in the air; the resume goes on from there.
TEST_F(PetTest, PauseHoldsTheFallAndResumeGoesOn) {
    layGround();
    Pet* pet = addPet(Pet0, 1);
    ASSERT_NE(pet, nullptr);
    frames(5);
    pet->setPetPause(true);
    const float y = pet->getPositionY();
    frames(30);
    EXPECT_EQ(pet->getPositionY(), y);
    pet->setPetPause(false);
    frames(12);
    EXPECT_FLOAT_EQ(pet->getPositionY(), kGroundTop + 1);
}

// Through the run's bullet container: the pet-attack shot and the slay beam
// are bullets of their kinds, facing right, from the pet's middle (its block
// is 56 high), with the attack they were given.
TEST_F(PetTest, ShotsGoIntoTheRunsBulletContainer) {
    loadArmatures({"gj_pet_ptgj", "gj_pet_bsgj"});
    GameBullet* container = GameBullet::createGameBullet();
    ASSERT_NE(container, nullptr);
    scene_->addChild(container, 11, 11);
    Pet* pet = addPet(Pet0, 1);
    ASSERT_NE(pet, nullptr);
    pet->attackAddBullet(BulletPetShot, 2);
    pet->fireBullet(0);
    const std::vector<Bullet*> shots = container->getBullets();
    ASSERT_EQ(shots.size(), 2u);
    const std::pair<int, int> expected[] = {{BulletPetShot, 2}, {Pet0, 5}};
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i]->getBulletId(), expected[i].first);
        EXPECT_EQ(shots[i]->getBulletAtk(), expected[i].second);
        EXPECT_EQ(shots[i]->getDirection(), DirectionRight);
        EXPECT_EQ(shots[i]->getPosition(), engine::Vec2(200, 240 + 28));
    }
    EXPECT_TRUE(bullets_.shots.empty());
}

} // namespace
