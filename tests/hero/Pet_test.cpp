#include "hero/Pet.h"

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

} // namespace
