/*
 * Checks how a buff record follows from a row of base values and a level, and how records are
 * summed for a run. The collection records use the level stored in the profile for an id, while
 * the run records take character, mount and levels from the Global singleton and also let the two
 * percents grow. CountPetBuff fills petBonus from the pets marked to go, and AddBuff then reads it
 * along with the blessing, so the order is mark, count, add.
 */
#include "tests/app/GamedataUITestFixture.h"

#include "app/Global.h"
#include "engine/core/Log.h"

#include <initializer_list>

namespace {

// Compares with float tolerance, because values such as 1.1 are built from steps and need not
// match bit for bit. Each field has its own check, so a failure names the field.
void expectBuff(const BuffTime& got, const BuffTime& want) {
    EXPECT_FLOAT_EQ(got.magnetTime, want.magnetTime);
    EXPECT_FLOAT_EQ(got.dropChance, want.dropChance);
    EXPECT_FLOAT_EQ(got.giantTime, want.giantTime);
    EXPECT_FLOAT_EQ(got.sprintTime, want.sprintTime);
    EXPECT_FLOAT_EQ(got.ladderTime, want.ladderTime);
    EXPECT_FLOAT_EQ(got.coinPercent, want.coinPercent);
    EXPECT_FLOAT_EQ(got.scorePercent, want.scorePercent);
}

class GamedataUIBuffTest : public GamedataUITest {
protected:
    void SetUp() override {
        GamedataUITest::SetUp();
        // Global is a singleton outside the profile, so its run values are saved here and put back
        // in TearDown; otherwise one test's character and level would reach the next.
        saved_ = {global()->getHeroImageID(), global()->getHeroMountsID(), global()->getHeroLevel(),
                  global()->getMountsLevel()};
    }
    void TearDown() override {
        global()->setHeroImageID(saved_.image);
        global()->setHeroMountsID(saved_.mount);
        global()->setHeroLevel(saved_.heroLevel);
        global()->setMountsLevel(saved_.mountLevel);
        GamedataUITest::TearDown();
    }
    static Global* global() { return Global::getInstance(); }

    struct Saved {
        HeroImageID image;
        HeroMountsID mount;
        int heroLevel;
        int mountLevel;
    } saved_{};
};

} // namespace

TEST_F(GamedataUIBuffTest, CollectionRecordsByStoredLevel) {
    struct Row {
        int id;
        int level;
        BuffTime want;
    };
    // Level 1 gives the base row. Each further level raises one of the first five values in turn,
    // by 0.5, 1, 0.5, 0.1 and 0.5; the last two stay. Id 0 at level 40 has 39 steps, seven rounds
    // and four more: the first value gains 8 * 0.5 and becomes 5, the fifth gains 7 * 0.5 and
    // becomes 4.5.
    const Row rows[] = {
        {0, 1, {1, 30, 1, 1, 1, 2, 5}},
        {0, 2, {1.5f, 30, 1, 1, 1, 2, 5}},
        {0, 3, {1.5f, 31, 1, 1, 1, 2, 5}},
        {0, 4, {1.5f, 31, 1.5f, 1, 1, 2, 5}},
        {0, 5, {1.5f, 31, 1.5f, 1.1f, 1, 2, 5}},
        {0, 6, {1.5f, 31, 1.5f, 1.1f, 1.5f, 2, 5}},
        {0, 7, {2, 31, 1.5f, 1.1f, 1.5f, 2, 5}},
        {0, 40, {5, 38, 5, 1.8f, 4.5f, 2, 5}},
        {1, 1, {2, 40, 2, 2, 2, 4, 10}},
        {2, 1, {3, 50, 3, 3, 3, 8, 15}},
        {3, 1, {1, 30, 1, 1, 1, 2, 5}},
        {3, 60, {7, 42, 7, 2.2f, 6.5f, 2, 5}},
        // The second and third mounts have rows of their own here.
        {4, 1, {3, 40, 3, 3, 3, 4, 10}},
        {5, 1, {5, 50, 5, 5, 5, 8, 15}},
        {5, 100, {15, 70, 15, 7, 14.5f, 8, 15}},
        // A damaged level below 1 grows nothing.
        {1, 0, {2, 40, 2, 2, 2, 4, 10}},
        {1, -3, {2, 40, 2, 2, 2, 4, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "id " << r.id << " level " << r.level);
        // getbuffTime takes only the id and looks the level up, so the level is stored first.
        profile()->setRole_Ride_LV(r.id, r.level);
        expectBuff(profile()->getbuffTime(r.id), r.want);
    }
}

TEST_F(GamedataUIBuffTest, CollectionRecordDefaultsToLevelOne) {
    expectBuff(profile()->getbuffTime(2), {3, 50, 3, 3, 3, 8, 15});
}

TEST_F(GamedataUIBuffTest, CollectionRecordOutsideTheIdsIsZeroWithALogLine) {
    // One id just past the end and one negative; both give the zero record and the same text. The
    // capture is made anew for each id, so one entry per call is expected.
    for (int id : {6, -1}) {
        engine::LogCapture capture;
        expectBuff(profile()->getbuffTime(id), {});
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"GameData::getbuffTime  m_id >= 6"}) << id;
    }
}

TEST_F(GamedataUIBuffTest, RunCharacterRecordAddsLevelPercents) {
    struct Row {
        HeroImageID image;
        int level;
        BuffTime want;
    };
    // The first five values grow as in the collection, but here the percents grow too, by 2 and by
    // 1 a level. Image 1 at level 40: 2 + 39 * 2 = 80 and 5 + 39 = 44.
    const Row rows[] = {
        {HeroImage1, 1, {1, 30, 1, 1, 1, 2, 5}},
        {HeroImage1, 40, {5, 38, 5, 1.8f, 4.5f, 80, 44}},
        {HeroImage2, 1, {2, 40, 2, 2, 2, 4, 10}},
        {HeroImage3, 2, {3.5f, 50, 3, 3, 3, 10, 16}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "image " << int(r.image) << " level " << r.level);
        global()->setHeroImageID(r.image);
        global()->setHeroLevel(r.level);
        expectBuff(profile()->getbuffTimeForRoleingame(), r.want);
    }
    // The stored levels play no part in a run.
    profile()->setRole_Ride_LV(Role1, 40);
    global()->setHeroImageID(HeroImage1);
    global()->setHeroLevel(1);
    expectBuff(profile()->getbuffTimeForRoleingame(), {1, 30, 1, 1, 1, 2, 5});
}

TEST_F(GamedataUIBuffTest, RunMountRecordUsesTheCharacterRows) {
    struct Row {
        HeroMountsID mount;
        int level;
        BuffTime want;
    };
    // Mount 3 at level 7 is six steps above {3, 50, 3, 3, 3, 8, 15}: the first value is raised
    // twice to 4, the next four once each, and the percents become 8 + 12 = 20 and 15 + 6 = 21.
    const Row rows[] = {
        {MountNone, 30, {}},
        {MountNone, 0, {}},
        {Mount1, 1, {1, 30, 1, 1, 1, 2, 5}},
        // Row B, where the collection screens show row D.
        {Mount2, 1, {2, 40, 2, 2, 2, 4, 10}},
        {Mount3, 7, {4, 51, 3.5f, 3.1f, 3.5f, 20, 21}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mount " << int(r.mount) << " level " << r.level);
        global()->setHeroMountsID(r.mount);
        global()->setMountsLevel(r.level);
        expectBuff(profile()->getbuffTimeForRideingame(), r.want);
    }
}

TEST_F(GamedataUIBuffTest, RunRecordOfAnUnknownIdIsZeroWithALogLine) {
    engine::LogCapture capture;
    // The casts force in ids that have no record. Both calls run under one capture, so the order
    // of the two messages is checked as well.
    global()->setHeroImageID(static_cast<HeroImageID>(5));
    global()->setHeroMountsID(static_cast<HeroMountsID>(9));
    expectBuff(profile()->getbuffTimeForRoleingame(), {});
    expectBuff(profile()->getbuffTimeForRideingame(), {});
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"GameData::getbuffTimeForRoleingame  unknown HeroImageID 5",
                                        "GameData::getbuffTimeForRideingame  unknown HeroMountsID 9"}));
}

TEST_F(GamedataUIBuffTest, PetBonusesOfThePetsMarkedToGo) {
    struct Row {
        std::vector<int> pets;
        float want[4];
    };
    // Pets that feed the same entry add up: 200 from the row of pets 1 and 8 and 400 from that of
    // 4 and 9 make 600 when all ten go. Pets 2, 3 and 6 add nothing.
    const Row rows[] = {
        {{}, {0, 0, 0, 0}},
        {{1, 8}, {60, 0, 0, 200}},
        {{0, 5, 7}, {0, 40, 0, 0}},
        {{4, 9}, {0, 0, 400, 400}},
        {{2, 3, 6}, {0, 0, 0, 0}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {60, 40, 400, 600}},
    };
    for (const Row& r : rows) {
        // The marks are cleared first, because the profile keeps them from one row to the next.
        for (int pet = 0; pet < PetMaxNum; ++pet) profile()->setIsPetGo(pet, false);
        for (int pet : r.pets) profile()->setIsPetGo(pet, true);
        // What an earlier count left must not carry over.
        for (float& v : profile()->petBonus) v = 99;
        profile()->CountPetBuff();
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(profile()->petBonus[i], r.want[i]) << "entry " << i << ", row of " << r.pets.size();
    }
}

TEST_F(GamedataUIBuffTest, AddBuffAddsBlessingAndPetPercents) {
    profile()->setscoreadd(20);
    profile()->petBonus[0] = 30;
    profile()->petBonus[1] = 10;
    // Entries 2 and 3 are not percents.
    profile()->petBonus[2] = 500;
    profile()->petBonus[3] = 700;
    BuffTime a{1, 30, 1.5f, 1.1f, 2, 6, 9};
    BuffTime b{0.5f, 10, 2, 0.2f, 0.5f, 4, 3};
    // The first five values are plain sums. The sixth also gets petBonus[0], 6 + 4 + 30 = 40, and
    // the seventh the blessing and petBonus[1], 9 + 3 + 20 + 10 = 42.
    expectBuff(profile()->AddBuff(a, b), {1.5f, 40, 3.5f, 1.3f, 2.5f, 40, 42});
}

TEST_F(GamedataUIBuffTest, PreRunTotalOfCharacterMountPetsAndBlessing) {
    GamedataUI* g = profile();
    g->setIsPetGo(1, true);
    g->setIsPetGo(8, true);
    g->setscoreadd(10);
    // Belongs after the marking and before AddBuff, which uses petBonus as it stands and does not
    // count the pets itself.
    g->CountPetBuff();
    global()->setHeroImageID(HeroImage2);
    global()->setHeroLevel(10);
    global()->setHeroMountsID(Mount1);
    global()->setMountsLevel(5);
    // The sixth value becomes 22 + 10 + 60 = 92 with the pets' entry 0, the seventh 19 + 9 + 10 =
    // 38 with the blessing. The 200 that these pets put into entry 3 does not enter the total.
    g->settotalbufftime(g->AddBuff(g->getbuffTimeForRoleingame(), g->getbuffTimeForRideingame()));
    // Character row B at 10: {3, 42, 3, 2.2, 2.5, 22, 19}; mount row A at 5: {1.5, 31, 1.5, 1.1, 1, 10, 9}.
    expectBuff(g->gettotalbufftime(), {4.5f, 73, 4.5f, 3.3f, 3.5f, 92, 38});
}
