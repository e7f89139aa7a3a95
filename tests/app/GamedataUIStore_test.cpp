/*
 * Checks that accessor pairs of the profile read and write the right keys of the settings store,
 * and that the first-game reset leaves a known state behind. Tables pair small lambdas with keys,
 * defaults and log lines, and loops run them against an empty store, a reopened one and
 * out-of-range indices. The values of a new process are copied into a static snapshot before the
 * tests, since later calls change them. playSomeGames fills a profile that a reset has to undo,
 * and expectResetProfile holds the state it must leave.
 */
#include "tests/app/GamedataUITestFixture.h"

#include "engine/core/Log.h"

#include <climits>
#include <functional>
#include <vector>

using engine::SettingsStore;

namespace {

using Type = SettingsStore::Type;

// One stored value: its key, its type, what a fresh store reads, and the
// accessor pair that owns it. Bools are 0 or 1.
struct KeyRow {
    // Full key, with the index already appended where the accessor takes one.
    const char* key;
    Type type;
    int def;
    // Bool getters are cast to int, so one signature serves both types.
    std::function<int(GamedataUI*)> get;
    std::function<void(GamedataUI*, int)> set;
    int value; // a value other than the default to write
};

// Built on the first call and shared by the tests that follow. Each key appears once, which lets a
// test compare the store's size with the number of rows. Indexed keys are represented by a few
// indices, such as the last legal ones, 29 for the levels and 9 for the pets.
const std::vector<KeyRow>& keyRows() {
    static const std::vector<KeyRow> rows = {
        {"MAP_LV_STAR_NUM2", Type::Int, 0, [](GamedataUI* g) { return g->getMapLvStarNum(2); }, [](GamedataUI* g, int v) { g->setMapLvStarNum(2, v); }, 3},
        {"MAP_LV_STAR_NUM29", Type::Int, 0, [](GamedataUI* g) { return g->getMapLvStarNum(29); }, [](GamedataUI* g, int v) { g->setMapLvStarNum(29, v); }, 2},
        {"PET_LOCK4", Type::Bool, 1, [](GamedataUI* g) { return int(g->getPetLock(4)); }, [](GamedataUI* g, int v) { g->setPetLock(4, v); }, 0},
        {"GIFTNUM1", Type::Int, 0, [](GamedataUI* g) { return g->getGiftNum(1); }, [](GamedataUI* g, int v) { g->setGiftNum(1, v); }, 4},
        {"PET_ISGO9", Type::Bool, 0, [](GamedataUI* g) { return int(g->IsPetGo(9)); }, [](GamedataUI* g, int v) { g->setIsPetGo(9, v); }, 1},
        {"GOTVIPDAYNUM", Type::Int, 0, [](GamedataUI* g) { return g->getvipdaynum(); }, [](GamedataUI* g, int v) { g->setvipdaynum(v); }, 6},
        {"FLY_PETNUM", Type::Int, 0, [](GamedataUI* g) { return g->getFlyPetNum(); }, [](GamedataUI* g, int v) { g->setFlyPetNum(v); }, 2},
        {"RUN_PETNUM", Type::Int, 0, [](GamedataUI* g) { return g->getRunPetNum(); }, [](GamedataUI* g, int v) { g->setRunPetNum(v); }, 4},
        {"BOSS_TYPE3", Type::Bool, 0, [](GamedataUI* g) { return int(g->getBossType(3)); }, [](GamedataUI* g, int v) { g->setBossType(3, v); }, 1},
        {"BOSS_TYPE4", Type::Bool, 0, [](GamedataUI* g) { return int(g->getBossType(4)); }, [](GamedataUI* g, int v) { g->setBossType(4, v); }, 1},
        {"BAOZOUJISHU", Type::Int, 0, [](GamedataUI* g) { return g->getBaozouNum(); }, [](GamedataUI* g, int v) { g->setBaozouNum(v); }, 12},
        {"PETRUNCASE3", Type::Int, -1, [](GamedataUI* g) { return g->getPetRunCase(3); }, [](GamedataUI* g, int v) { g->setPetRunCase(3, v); }, 2},
        {"PETFLYCASE1", Type::Int, -1, [](GamedataUI* g) { return g->getPetFlyCase(1); }, [](GamedataUI* g, int v) { g->setPetFlyCase(1, v); }, 4},
        {"VERSION", Type::Int, 1, [](GamedataUI* g) { return g->getVersion(); }, [](GamedataUI* g, int v) { g->setVersion(v); }, 3},
        {"LV_LOCK0", Type::Bool, 0, [](GamedataUI* g) { return int(g->getLv_lock(0)); }, [](GamedataUI* g, int v) { g->setLv_lock(0, v); }, 1},
        {"LV_LOCK29", Type::Bool, 0, [](GamedataUI* g) { return int(g->getLv_lock(29)); }, [](GamedataUI* g, int v) { g->setLv_lock(29, v); }, 1},
        {"ISMUSIC", Type::Bool, 1, [](GamedataUI* g) { return int(g->isMusic()); }, [](GamedataUI* g, int v) { g->setisMusic(v); }, 0},
        {"ISYINXIAO", Type::Bool, 0, [](GamedataUI* g) { return int(g->isYinXiao()); }, [](GamedataUI* g, int v) { g->setYinXiao(v); }, 1},
        {"MATCHSCORE", Type::Int, 0, [](GamedataUI* g) { return g->getMatchScore(); }, [](GamedataUI* g, int v) { g->setMatchScore(v); }, 98765},
        {"LVSCORE12", Type::Int, 0, [](GamedataUI* g) { return g->getLvScore(12); }, [](GamedataUI* g, int v) { g->setLvScore(12, v); }, 4321},
        {"PHOTONAME", Type::Int, 0, [](GamedataUI* g) { return g->getPhotoName(); }, [](GamedataUI* g, int v) { g->setPhotoName(v); }, 7},
        {"ROLE_RIDE_ISGO5", Type::Bool, 0, [](GamedataUI* g) { return int(g->Is_Role_Ride_Go(5)); }, [](GamedataUI* g, int v) { g->Is_Role_Ride_Go(5, v); }, 1},
        {"ROLE_RIDE_LOCK0", Type::Bool, 1, [](GamedataUI* g) { return int(g->Is_Role_Ride_Lock(0)); }, [](GamedataUI* g, int v) { g->Is_Role_Ride_Lock(0, v); }, 0},
        {"ISLOGIN", Type::Bool, 0, [](GamedataUI* g) { return int(g->get_islogin()); }, [](GamedataUI* g, int v) { g->set_islogin(v); }, 1},
        {"ROLE_RIDE_LV3", Type::Int, 1, [](GamedataUI* g) { return g->getRole_Ride_LV(3); }, [](GamedataUI* g, int v) { g->setRole_Ride_LV(3, v); }, 60},
        {"PROPNUM4", Type::Int, 0, [](GamedataUI* g) { return g->getPropNum(4); }, [](GamedataUI* g, int v) { g->setPropNum(4, v); }, 9},
        {"LIFE_COUNT", Type::Int, 0, [](GamedataUI* g) { return g->getLifeNum(); }, [](GamedataUI* g, int v) { g->setLifeNum(v); }, 10},
        {"COST_MONEY", Type::Bool, 0, [](GamedataUI* g) { return int(g->isCostMoney()); }, [](GamedataUI* g, int v) { g->setCostMoney(v); }, 1},
        {"FAIL__NUM", Type::Int, 0, [](GamedataUI* g) { return g->FailNUM(); }, [](GamedataUI* g, int v) { g->SetFailNUM(v); }, 2},
        {"ISFREEFLY", Type::Bool, 1, [](GamedataUI* g) { return int(g->getIs_Free_Fly()); }, [](GamedataUI* g, int v) { g->setIs_Free_Fly(v); }, 0},
        {"IS_FIRST_GAME", Type::Bool, 1, [](GamedataUI* g) { return int(g->isFirstGame()); }, [](GamedataUI* g, int v) { g->SetIsFirstGame(v); }, 0},
        {"IS_TEACH", Type::Bool, 1, [](GamedataUI* g) { return int(g->isTeach()); }, [](GamedataUI* g, int v) { g->Setisteach(v); }, 0},
        {"COIN_NUM", Type::Int, 0, [](GamedataUI* g) { return g->getCoinNum(); }, [](GamedataUI* g, int v) { g->setCoinNum(v); }, 2500},
        {"DIAMOND_NUM", Type::Int, 0, [](GamedataUI* g) { return g->getDiamondNum(); }, [](GamedataUI* g, int v) { g->setDiamondNum(v); }, 300},
        {"CHANGE_NAME_COUNT", Type::Int, 0, [](GamedataUI* g) { return g->getChangeNameNum(); }, [](GamedataUI* g, int v) { g->setChangeNameNum(v); }, 1},
        {"LEVELFAILNUM7", Type::Int, 0, [](GamedataUI* g) { return g->getfailnum(7); }, [](GamedataUI* g, int v) { g->setfailnum(7, v); }, 3},
        {"LEVELPLAYTIME7", Type::Int, 0, [](GamedataUI* g) { return g->getLevelPlayTime(7); }, [](GamedataUI* g, int v) { g->setLevelPlayTime(7, v); }, 5},
        {"LEVELTIME7", Type::Int, 0, [](GamedataUI* g) { return g->getLevelTime(7); }, [](GamedataUI* g, int v) { g->setLevelTime(7, v); }, 1},
        {"lastYear", Type::Int, 2015, [](GamedataUI* g) { return g->getLastYear(); }, [](GamedataUI* g, int v) { g->setLastYear(v); }, 2024},
        {"lastMonth", Type::Int, 8, [](GamedataUI* g) { return g->getLastMonth(); }, [](GamedataUI* g, int v) { g->setLastMonth(v); }, 2},
        {"lastDay", Type::Int, 20, [](GamedataUI* g) { return g->getLastDay(); }, [](GamedataUI* g, int v) { g->setLastDay(v); }, 29},
        {"CONTINUEDAY", Type::Int, 1, [](GamedataUI* g) { return g->getLandCount(); }, [](GamedataUI* g, int v) { g->setLandCount(v); }, 7},
        {"MINSSSSSS", Type::Int, 0, [](GamedataUI* g) { return g->getMIN(); }, [](GamedataUI* g, int v) { g->setMIN(v); }, 1700000000},
        {"PETTEACH9", Type::Bool, 0, [](GamedataUI* g) { return int(g->getPetTeach(9)); }, [](GamedataUI* g, int v) { g->setPetTeach(9, v); }, 1},
        {"MATCHNUM", Type::Int, 0, [](GamedataUI* g) { return g->getmatchNum(); }, [](GamedataUI* g, int v) { g->setmatchNum(v); }, 1},
        {"SSLABEL", Type::Int, 599, [](GamedataUI* g) { return g->_getSS(); }, [](GamedataUI* g, int v) { g->_setSS(v); }, 0},
    };
    return rows;
}

// A Bool entry carries its value in b, the numbers here in i; callers can then compare both with a
// row's int.
int storedNumber(const SettingsStore::Entry& e) { return e.type == Type::Bool ? int(e.b) : e.i; }

} // namespace

// Calling the getters first and counting afterwards shows that a default is only returned, never
// stored.
TEST_F(GamedataUITest, FreshStoreReadsEveryDefaultAndWritesNothing) {
    for (const KeyRow& row : keyRows()) {
        EXPECT_EQ(row.get(profile()), row.def) << row.key;
    }
    EXPECT_EQ(profile()->getName(), "");
    EXPECT_EQ(SettingsStore::instance().size(), 0u);
}

// The flags have opposite senses: PET_LOCK and ROLE_RIDE_LOCK read true while closed, LV_LOCK
// reads true once a level is open. A missing key must read as closed in both cases, hence the
// defaults true and false.
TEST_F(GamedataUITest, FreshInstallHasNothingOpenOrUnlocked) {
    for (int pet = 0; pet < PetMaxNum; ++pet) EXPECT_TRUE(profile()->getPetLock(pet)) << pet;
    for (int id = 0; id < RoleRideMaxNum; ++id) {
        EXPECT_TRUE(profile()->Is_Role_Ride_Lock(id)) << id;
        EXPECT_FALSE(profile()->Is_Role_Ride_Go(id)) << id;
        EXPECT_EQ(profile()->getRole_Ride_LV(id), 1) << id;
    }
    for (int i = 0; i < MapLevelMaxNum; ++i) EXPECT_FALSE(profile()->getLv_lock(i)) << i;
}

TEST_F(GamedataUITest, EverySetterWritesItsKeyAndSurvivesAReopen) {
    for (const KeyRow& row : keyRows()) {
        row.set(profile(), row.value);
        SettingsStore::Entry e;
        // The entry is looked up directly, since reading through the getter would not notice a
        // pair that agrees on a wrong key. ASSERT stops the test before e is used unfilled.
        ASSERT_TRUE(SettingsStore::instance().lookup(row.key, e)) << row.key;
        EXPECT_EQ(e.type, row.type) << row.key;
        EXPECT_EQ(storedNumber(e), row.value) << row.key;
    }
    profile()->SetName("小智 2");
    // Only flushed values survive a close, so this also shows every setter flushed.
    reopen();
    // All rows are read after all were written, so a setter that overwrote another row's key with
    // a different value would show.
    for (const KeyRow& row : keyRows()) {
        EXPECT_EQ(row.get(profile()), row.value) << row.key;
    }
    EXPECT_EQ(profile()->getName(), "小智 2");
    // The extra one is the name, a string that has no row in the table.
    EXPECT_EQ(SettingsStore::instance().size(), keyRows().size() + 1);
}

TEST_F(GamedataUITest, GetCharAppendsTheDecimalIndex) {
    EXPECT_EQ(GamedataUI::getChar("MAP_LV_STAR_NUM", 2), "MAP_LV_STAR_NUM2");
    EXPECT_EQ(GamedataUI::getChar("LVSCORE", 12), "LVSCORE12");
    // -1 is appended like other numbers, because the range check belongs to the accessors and not
    // to the key.
    EXPECT_EQ(GamedataUI::getChar("PET_LOCK", -1), "PET_LOCK-1");
}

TEST_F(GamedataUITest, IndexPastTheBoundLogsItsLineAndReadsZero) {
    // Defaults that are not 0 would show if the store were asked.
    struct Row {
        std::function<int(GamedataUI*)> get;
        const char* line; // nullptr: rejected silently
    };
    // PET_LOCK (default 1) and PETRUNCASE (default -1) are such rows. The expected lines must
    // match letter for letter, with the two spaces before m_id.
    const Row rows[] = {
        {[](GamedataUI* g) { return g->getMapLvStarNum(30); }, "GameData::getMapLvStarNum  m_id >= MAP_LV_MAX"},
        {[](GamedataUI* g) { return int(g->getPetLock(10)); }, "GameData::PetLock  m_id >= PetMaxNum"},
        {[](GamedataUI* g) { return int(g->IsPetGo(10)); }, "GameData::Pet_IsGo  m_id >= PetMaxNum"},
        {[](GamedataUI* g) { return int(g->getBossType(5)); }, "GameData::BOSSTYPE  m_id >= 4"},
        {[](GamedataUI* g) { return g->getPetRunCase(4); }, "GameData::PETRUNCASE  m_id >= 4"},
        {[](GamedataUI* g) { return g->getPetRunCase(5); }, "GameData::PETRUNCASE  m_id >= 4"},
        {[](GamedataUI* g) { return g->getPetFlyCase(2); }, "GameData::PETFLYCASE  m_id >= 4"},
        {[](GamedataUI* g) { return int(g->getLv_lock(30)); }, "GameData::LV_LOCK  m_id >= 30"},
        {[](GamedataUI* g) { return int(g->Is_Role_Ride_Lock(6)); }, nullptr},
        {[](GamedataUI* g) { return int(g->Is_Role_Ride_Go(6)); }, nullptr},
        {[](GamedataUI* g) { return g->getRole_Ride_LV(6); }, nullptr},
        {[](GamedataUI* g) { return g->getPropNum(5); }, nullptr},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // A capture per row keeps the lines of one call apart from the next.
        engine::LogCapture capture;
        EXPECT_EQ(rows[i].get(profile()), 0) << i;
        // For a silent row this stays empty, so an unexpected line fails the test as well as a
        // missing one.
        std::vector<std::string> expected;
        if (rows[i].line) expected.push_back(rows[i].line);
        EXPECT_EQ(capture.lines(), expected) << i;
    }
}

TEST_F(GamedataUITest, IndexPastTheBoundWritesNothing) {
    struct Row {
        std::function<void(GamedataUI*)> set;
        const char* line;
    };
    const Row rows[] = {
        {[](GamedataUI* g) { g->setMapLvStarNum(30, 3); }, "GameData::setMapLvStarNum  m_id >= MAP_LV_MAX"},
        {[](GamedataUI* g) { g->setPetLock(10, false); }, "GameData::PetLock  m_id >= PetMaxNum"},
        {[](GamedataUI* g) { g->setIsPetGo(10, true); }, "GameData::Pet_isgo  m_id >= PetMaxNum"},
        {[](GamedataUI* g) { g->setBossType(5, true); }, "GameData::BOSS_TYPE  m_id >= 4"},
        {[](GamedataUI* g) { g->setPetRunCase(4, 1); }, "GameData::PETRUNCASE  m_id >= 4"},
        {[](GamedataUI* g) { g->setPetFlyCase(4, 1); }, "GameData::PETFLYCASE  m_id >= 4"},
        {[](GamedataUI* g) { g->setLv_lock(30, true); }, "GameData::LV_LOCK  m_id >= 30"},
        {[](GamedataUI* g) { g->Is_Role_Ride_Lock(6, false); }, nullptr},
        {[](GamedataUI* g) { g->Is_Role_Ride_Go(6, true); }, nullptr},
        {[](GamedataUI* g) { g->setRole_Ride_LV(6, 9); }, nullptr},
        {[](GamedataUI* g) { g->setPropNum(5, 9); }, nullptr},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        engine::LogCapture capture;
        rows[i].set(profile());
        std::vector<std::string> expected;
        if (rows[i].line) expected.push_back(rows[i].line);
        EXPECT_EQ(capture.lines(), expected) << i;
        // The store is shared by all rows, so it must still be empty after each one; a value
        // written under an unexpected key would count too.
        EXPECT_EQ(SettingsStore::instance().size(), 0u) << i;
    }
}

// For every index the loop writes, looks up, reads and deletes the key, so each pass begins with
// an empty store and the setter's and getter's range checks are tested apart.
TEST_F(GamedataUITest, BoundedAccessorsRejectNegativeAndPastTheBoundIndices) {
    // getMax / setMax: the first index each side refuses; the lines are logged
    // for a refused index on that side (nullptr: refused silently).
    struct Row {
        const char* key;
        int getMax, setMax;
        int def, value;
        std::function<int(GamedataUI*, int)> get;
        std::function<void(GamedataUI*, int, int)> set;
        const char* getLine;
        const char* setLine;
    };
    // PETFLYCASE is the one row whose two sides differ: the setter takes slots 0 to 3, the getter
    // only 0 and 1.
    const Row rows[] = {
        {"MAP_LV_STAR_NUM", 30, 30, 0, 3, [](GamedataUI* g, int i) { return g->getMapLvStarNum(i); },
         [](GamedataUI* g, int i, int v) { g->setMapLvStarNum(i, v); },
         "GameData::getMapLvStarNum  m_id >= MAP_LV_MAX", "GameData::setMapLvStarNum  m_id >= MAP_LV_MAX"},
        {"PET_LOCK", 10, 10, 1, 0, [](GamedataUI* g, int i) { return int(g->getPetLock(i)); },
         [](GamedataUI* g, int i, int v) { g->setPetLock(i, v); }, "GameData::PetLock  m_id >= PetMaxNum",
         "GameData::PetLock  m_id >= PetMaxNum"},
        {"PET_ISGO", 10, 10, 0, 1, [](GamedataUI* g, int i) { return int(g->IsPetGo(i)); },
         [](GamedataUI* g, int i, int v) { g->setIsPetGo(i, v); }, "GameData::Pet_IsGo  m_id >= PetMaxNum",
         "GameData::Pet_isgo  m_id >= PetMaxNum"},
        {"BOSS_TYPE", 5, 5, 0, 1, [](GamedataUI* g, int i) { return int(g->getBossType(i)); },
         [](GamedataUI* g, int i, int v) { g->setBossType(i, v); }, "GameData::BOSSTYPE  m_id >= 4",
         "GameData::BOSS_TYPE  m_id >= 4"},
        {"PETRUNCASE", 4, 4, -1, 2, [](GamedataUI* g, int i) { return g->getPetRunCase(i); },
         [](GamedataUI* g, int i, int v) { g->setPetRunCase(i, v); }, "GameData::PETRUNCASE  m_id >= 4",
         "GameData::PETRUNCASE  m_id >= 4"},
        {"PETFLYCASE", 2, 4, -1, 7, [](GamedataUI* g, int i) { return g->getPetFlyCase(i); },
         [](GamedataUI* g, int i, int v) { g->setPetFlyCase(i, v); }, "GameData::PETFLYCASE  m_id >= 4",
         "GameData::PETFLYCASE  m_id >= 4"},
        {"LV_LOCK", 30, 30, 0, 1, [](GamedataUI* g, int i) { return int(g->getLv_lock(i)); },
         [](GamedataUI* g, int i, int v) { g->setLv_lock(i, v); }, "GameData::LV_LOCK  m_id >= 30",
         "GameData::LV_LOCK  m_id >= 30"},
        {"ROLE_RIDE_ISGO", 6, 6, 0, 1, [](GamedataUI* g, int i) { return int(g->Is_Role_Ride_Go(i)); },
         [](GamedataUI* g, int i, int v) { g->Is_Role_Ride_Go(i, v); }, nullptr, nullptr},
        {"ROLE_RIDE_LOCK", 6, 6, 1, 0, [](GamedataUI* g, int i) { return int(g->Is_Role_Ride_Lock(i)); },
         [](GamedataUI* g, int i, int v) { g->Is_Role_Ride_Lock(i, v); }, nullptr, nullptr},
        {"ROLE_RIDE_LV", 6, 6, 1, 30, [](GamedataUI* g, int i) { return g->getRole_Ride_LV(i); },
         [](GamedataUI* g, int i, int v) { g->setRole_Ride_LV(i, v); }, nullptr, nullptr},
        {"PROPNUM", 5, 5, 0, 9, [](GamedataUI* g, int i) { return g->getPropNum(i); },
         [](GamedataUI* g, int i, int v) { g->setPropNum(i, v); }, nullptr, nullptr},
    };
    SettingsStore& store = SettingsStore::instance();
    for (const Row& row : rows) {
        // Covers the last legal and first refused index of either side, plus 0 and two negative
        // ones. PETFLYCASE gets -1, 0, 1, 2, 3, 4 and INT_MIN. Where both limits are equal an
        // index comes up twice, which works because the key is deleted after each pass.
        std::vector<int> indices{-1, 0, row.getMax - 1, row.getMax, row.setMax - 1, row.setMax, INT_MIN};
        for (int i : indices) {
            SCOPED_TRACE(std::string(row.key) + " " + std::to_string(i));
            const bool settable = i >= 0 && i < row.setMax;
            const bool gettable = i >= 0 && i < row.getMax;
            // Built for refused indices too, so that the lookup can show that PET_LOCK-1 or
            // PET_LOCK10 was not created.
            const std::string key = GamedataUI::getChar(row.key, i);

            engine::LogCapture capture;
            row.set(profile(), i, row.value);
            std::vector<std::string> expected;
            if (!settable && row.setLine) expected.emplace_back(row.setLine);
            // take also empties the capture, so the getter's lines are compared on their own
            // further down.
            EXPECT_EQ(capture.take(), expected);
            SettingsStore::Entry e;
            ASSERT_EQ(store.lookup(key, e), settable);
            // The count also catches a write that went to some other key.
            EXPECT_EQ(store.size(), settable ? 1u : 0u);
            if (settable) {
                EXPECT_EQ(storedNumber(e), row.value);
            }

            expected.clear();
            if (!gettable && row.getLine) expected.emplace_back(row.getLine);
            // A slot the setter takes and the getter refuses reads 0 although the store holds a
            // value: PETFLYCASE index 3 holds 7 here.
            EXPECT_EQ(row.get(profile(), i), gettable ? row.value : 0);
            EXPECT_EQ(capture.take(), expected);

            // Without the deletion the size check of the next legal index would find two keys, and
            // the default below could not be read.
            store.deleteValueForKey(key);
            ASSERT_TRUE(store.flush());
            // In range and never written: the key's default.
            if (gettable) {
                EXPECT_EQ(row.get(profile(), i), row.def);
            }
        }
    }
}

// The stored 7 proves that slot 3 reached the store; the getter's 0 is its answer to a refused
// index, neither the value nor the default of -1.
TEST_F(GamedataUITest, FlySlotSetterAcceptsSlotsTheGetterRefuses) {
    engine::LogCapture capture;
    profile()->setPetFlyCase(3, 7);
    EXPECT_TRUE(capture.lines().empty());
    SettingsStore::Entry e;
    ASSERT_TRUE(SettingsStore::instance().lookup("PETFLYCASE3", e));
    EXPECT_EQ(e.i, 7);
    EXPECT_EQ(profile()->getPetFlyCase(3), 0);
}

// These accessors have no range check and log nothing. Level ids start at 1 in the reset, yet 0,
// 31 and -1 are stored and read back like the rest, under keys ending in that number.
TEST_F(GamedataUITest, LevelIdKeysTakeAnyIndex) {
    engine::LogCapture capture;
    profile()->setLvScore(0, 11);
    profile()->setLvScore(31, 22);
    profile()->setLevelTime(-1, 3);
    EXPECT_EQ(profile()->getLvScore(0), 11);
    EXPECT_EQ(profile()->getLvScore(31), 22);
    EXPECT_EQ(profile()->getLevelTime(-1), 3);
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("LVSCORE31", 0), 22);
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("LEVELTIME-1", 0), 3);
    EXPECT_TRUE(capture.lines().empty());
}

// Zero is a legal countdown and is stored; a value below it is dropped and the previous one stays.
// The offline credit of a short absence shows the same rule: 300 - 540 leaves 300.
TEST_F(GamedataUITest, NegativeCountdownIsNotStored) {
    profile()->_setSS(300);
    profile()->_setSS(-5);
    EXPECT_EQ(profile()->_getSS(), 300);
    profile()->_setSS(0);
    EXPECT_EQ(profile()->_getSS(), 0);
}

namespace {

// The profile as a new process has it, taken before any test runs so that the
// test holds also when the whole binary runs in one process.
struct InitialProfile {
    int todayYear, todayMonth, todayDay, overplus, popNotice, serverVersion, gameId, recommendIndex, lastReplyRet;
    // The hub scene is kept as a yes or no, since only its absence matters at the start.
    bool matchOpen, newRecommend, firstTitleOfLaunch, matchMode, quitFromPause, hubIsNull;
    std::string phoneType, channel;
    int roleRideMaxLv[6], boardRank[12], boardFace[12], boardScore[12];
    int coinnum, diamondnum, level, rank, levelrank, score;
    bool music, yinxiao, costmoney;
    float caiguaibeishu, bonusbeishu;
    BuffTime total;
};

// Only fields and the lower-case getters may be used here. A call such as getCoinNum reads the
// store and refreshes the copy behind getcoinnum, so the initial 1000000 would be lost before it
// was recorded.
InitialProfile takeInitialProfile() {
    GamedataUI* g = GamedataUI::getInstance();
    InitialProfile p{};
    p.todayYear = g->todayYear;
    p.todayMonth = g->todayMonth;
    p.todayDay = g->todayDay;
    p.overplus = g->overplus;
    p.popNotice = g->popNotice;
    p.serverVersion = g->serverVersion;
    p.gameId = g->gameId;
    p.recommendIndex = g->recommendIndex;
    p.lastReplyRet = g->lastReplyRet;
    p.matchOpen = g->matchOpen;
    p.newRecommend = g->newRecommend;
    p.firstTitleOfLaunch = g->firstTitleOfLaunch;
    p.matchMode = g->matchMode;
    p.quitFromPause = g->quitFromPause;
    p.hubIsNull = g->hubScene == nullptr;
    p.phoneType = g->phoneType;
    p.channel = g->channel;
    // The literal bounds repeat the array sizes declared in InitialProfile and must change with
    // them.
    for (int i = 0; i < 6; ++i) p.roleRideMaxLv[i] = g->roleRideMaxLv[i];
    for (int i = 0; i < 12; ++i) {
        p.boardRank[i] = g->boardRank[i];
        p.boardFace[i] = g->boardFace[i];
        p.boardScore[i] = g->boardScore[i];
    }
    p.coinnum = g->getcoinnum();
    p.diamondnum = g->getdiamondnum();
    p.level = g->getlevel();
    p.rank = g->getrank();
    p.levelrank = g->getlevelrank();
    p.score = g->getscore();
    p.music = g->getmusic();
    p.yinxiao = g->getyinxiao();
    p.costmoney = g->getcostmoney();
    p.caiguaibeishu = g->getcaiguaibeishu();
    p.bonusbeishu = g->getbonusbeishu();
    p.total = g->gettotalbufftime();
    return p;
}

// Initialised at namespace scope, so it runs before main and before the fixture has set anything
// up; getInstance has to work that early.
const InitialProfile kInitial = takeInitialProfile();

} // namespace

// Some of these values differ from what the store gives for the same thing: getcoinnum starts at
// 1000000 where COIN_NUM defaults to 0, and getyinxiao at true where ISYINXIAO defaults to false.
// That is why the snapshot must predate the first read of the store.
TEST_F(GamedataUITest, InMemoryValuesOfANewProcess) {
    const InitialProfile& p = kInitial;
    EXPECT_EQ(p.todayYear, 2015);
    EXPECT_EQ(p.todayMonth, 8);
    EXPECT_EQ(p.todayDay, 20);
    EXPECT_TRUE(p.matchOpen);
    EXPECT_EQ(p.overplus, -1);
    EXPECT_EQ(p.popNotice, 1);
    EXPECT_EQ(p.serverVersion, 1);
    EXPECT_TRUE(p.hubIsNull);
    EXPECT_EQ(p.phoneType, "samsung");
    EXPECT_EQ(p.channel, "qv");
    EXPECT_EQ(p.gameId, 28);
    EXPECT_EQ(p.recommendIndex, -1);
    EXPECT_EQ(p.lastReplyRet, -1);
    EXPECT_TRUE(p.newRecommend);
    EXPECT_TRUE(p.firstTitleOfLaunch);
    EXPECT_FALSE(p.matchMode);
    EXPECT_FALSE(p.quitFromPause);
    const int maxLv[6] = {40, 60, 80, 60, 80, 100};
    // The twelve board places hold 0 to 5 twice over, for rank and face alike.
    const int board[12] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.roleRideMaxLv[i], maxLv[i]);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p.boardRank[i], board[i]);
        EXPECT_EQ(p.boardFace[i], board[i]);
        EXPECT_EQ(p.boardScore[i], 0);
    }
    // The copies hold their initial values until the store is read once.
    EXPECT_EQ(p.coinnum, 1000000);
    EXPECT_EQ(p.diamondnum, 1000);
    EXPECT_TRUE(p.music);
    EXPECT_TRUE(p.yinxiao);
    EXPECT_TRUE(p.costmoney);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.rank, 4);
    EXPECT_EQ(p.levelrank, 100);
    EXPECT_EQ(p.score, 1000);
    EXPECT_FLOAT_EQ(p.caiguaibeishu, 1.0f);
    EXPECT_FLOAT_EQ(p.bonusbeishu, 1.0f);
    // A run before any pre-run screen reads no bonuses.
    const float members[7] = {p.total.magnetTime, p.total.dropChance,  p.total.giantTime,   p.total.sprintTime,
                              p.total.ladderTime, p.total.coinPercent, p.total.scorePercent};
    for (float m : members) EXPECT_EQ(m, 0.0f);
}

TEST_F(GamedataUITest, CopiesFollowTheStoreOnEveryRead) {
    GamedataUI* g = profile();
    g->setCoinNum(42);
    EXPECT_EQ(g->getcoinnum(), 42);
    // Written without the profile's knowledge: the copy still holds 42 until getCoinNum reads the
    // store, which is why that call comes before getcoinnum.
    SettingsStore::instance().setIntegerForKey("COIN_NUM", 7);
    EXPECT_EQ(g->getCoinNum(), 7);
    EXPECT_EQ(g->getcoinnum(), 7);

    SettingsStore::instance().setBoolForKey("ISYINXIAO", true);
    EXPECT_TRUE(g->isYinXiao());
    g->setYinXiao(false);
    EXPECT_FALSE(g->getyinxiao());
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(SettingsStore::instance().getBoolForKey("ISYINXIAO", true));

    g->setChangeNameNum(2);
    EXPECT_EQ(g->getchangename_count(), 2);
    g->SetName("阿宝");
    EXPECT_EQ(g->getname(), "阿宝");

    // The in-memory diamond number is not the balance.
    g->setdiamondnum(5);
    // setdiamondnum changes memory alone; the balance still reads the default 0 of the unwritten
    // DIAMOND_NUM.
    EXPECT_EQ(g->getDiamondNum(), 0);
}

TEST_F(GamedataUITest, MainThreadHandOverFromTheActivity) {
    GamedataUI* g = profile();
    // One call sets both stored flags. On a fresh store music is already true, so ISYINXIAO is the
    // flag that shows the change; the later false covers both, and the reopen shows that they were
    // flushed.
    g->applyMusicPlay(true);
    EXPECT_TRUE(g->isMusic());
    EXPECT_TRUE(g->isYinXiao());
    g->applyMusicPlay(false);
    reopen();
    EXPECT_FALSE(g->isMusic());
    EXPECT_FALSE(g->isYinXiao());
    // These two land in plain fields of the profile, which are read back without the store.
    g->applyModel("Pixel 7");
    g->applyUDID(123);
    EXPECT_EQ(g->phoneType, "Pixel 7");
    EXPECT_EQ(g->accountId, 123);
}

// ---- The loading pass and the first-game reset ----

namespace {

// Writes a played profile, so that a reset has something to undo.
void playSomeGames(GamedataUI* g) {
    // Apart from Role1's two flags and LV_LOCK0, the values written to keys of the reset differ
    // from what the reset leaves, so a key it skipped would show.
    g->SetFailNUM(2);
    g->_setSS(120);
    g->setLifeNum(1);
    g->setCoinNum(5000);
    g->setDiamondNum(70);
    for (int id = 0; id < RoleRideMaxNum; ++id) {
        g->Is_Role_Ride_Lock(id, false);
        g->setRole_Ride_LV(id, 9);
        g->Is_Role_Ride_Go(id, true);
    }
    for (int prop = 0; prop < PropMaxNum; ++prop) g->setPropNum(prop, 3);
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        g->setPetLock(pet, false);
        g->setIsPetGo(pet, true);
    }
    g->setPetFlyCase(0, 4);
    g->setPetFlyCase(1, 6);
    // Each slot gets its own number; 0 in slot 0 is real content, since an empty slot reads -1.
    for (int slot = 0; slot < 4; ++slot) g->setPetRunCase(slot, slot);
    // Index 0 is written as well, although the reset clears 1 to 4 only; a later test checks that
    // it survives.
    for (int i = 0; i <= 4; ++i) g->setBossType(i, true);
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        g->setLv_lock(i, true);
        // LV_LOCK and the star keys count levels from 0, while score, time and play time count
        // from 1. With 30 levels the last score is LVSCORE30 = 1029.
        g->setLvScore(i + 1, 1000 + i);
        g->setMapLvStarNum(i, 3);
        g->setLevelTime(i + 1, 2);
        g->setLevelPlayTime(i + 1, 4);
    }
    g->setGiftNum(1, 2);
    g->setGiftNum(2, 1);
    g->setFlyPetNum(2);
    g->setRunPetNum(4);
    g->Setisteach(false);
    g->setChangeNameNum(3);
    g->setLastDay(3);
    g->setVersion(5);
    // Keys the reset leaves alone.
    g->setMatchScore(777);
    g->setLastYear(2024);
    g->setLastMonth(5);
    g->setLandCount(4);
    g->setfailnum(3, 9);
}

// States what a reset must leave, whatever was stored before; called on a fresh profile, on a
// played one and after a reopen.
void expectResetProfile(GamedataUI* g) {
    EXPECT_EQ(g->FailNUM(), 0);
    EXPECT_EQ(g->_getSS(), 599);
    // Ten lives lie above the five at which the clock stops, so no countdown runs until six are
    // spent.
    EXPECT_EQ(g->getLifeNum(), 10);
    EXPECT_EQ(g->getCoinNum(), 0);
    EXPECT_EQ(g->getDiamondNum(), 0);
    for (int id = 0; id < RoleRideMaxNum; ++id) {
        // Role1 alone is unlocked and switched on.
        EXPECT_EQ(g->Is_Role_Ride_Lock(id), id != Role1) << id;
        EXPECT_EQ(g->Is_Role_Ride_Go(id), id == Role1) << id;
        EXPECT_EQ(g->getRole_Ride_LV(id), 1) << id;
    }
    for (int prop = 0; prop < PropMaxNum; ++prop) EXPECT_EQ(g->getPropNum(prop), 0) << prop;
    for (int pet = 0; pet < PetMaxNum; ++pet) {
        EXPECT_TRUE(g->getPetLock(pet)) << pet;
        EXPECT_FALSE(g->IsPetGo(pet)) << pet;
    }
    // The getter refuses slots past 1, so only these two can be read back.
    EXPECT_EQ(g->getPetFlyCase(0), -1);
    EXPECT_EQ(g->getPetFlyCase(1), -1);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(g->getPetRunCase(slot), -1) << slot;
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(g->getBossType(i)) << i;
    for (int i = 0; i < MapLevelMaxNum; ++i) {
        EXPECT_EQ(g->getLv_lock(i), i == 0) << i;
        EXPECT_EQ(g->getLvScore(i + 1), 0) << i;
        EXPECT_EQ(g->getMapLvStarNum(i), 0) << i;
        EXPECT_EQ(g->getLevelTime(i + 1), 0) << i;
        EXPECT_EQ(g->getLevelPlayTime(i + 1), 0) << i;
    }
    EXPECT_EQ(g->getGiftNum(1), 0);
    EXPECT_EQ(g->getGiftNum(2), 0);
    EXPECT_EQ(g->getFlyPetNum(), 0);
    EXPECT_EQ(g->getRunPetNum(), 0);
    EXPECT_TRUE(g->isTeach());
    EXPECT_EQ(g->getChangeNameNum(), 0);
    // On a fresh install the default year and month make this 2015-08-18, two days before the
    // in-memory start date, so the first launch counts as a first login with a streak of 1.
    EXPECT_EQ(g->getLastDay(), 18);
    EXPECT_EQ(g->getVersion(), 1);
}

} // namespace

// The 215 reset keys add up as 30 levels x 5 = 150, 6 rides x 3 = 18, 10 pets x 2 = 20, 5 props, 2
// fly slots, 4 run slots, 4 boss types, 2 gifts and 10 single values. A key added to the reset
// changes the total.
TEST_F(GamedataUITest, FirstGameResetOfAFreshInstall) {
    profile()->_initdata();
    expectResetProfile(profile());
    EXPECT_EQ(profile()->localVersion, 1);
    // The first game marks the time instead of crediting any.
    EXPECT_EQ(profile()->getMIN(), 1700000000);
    // Index 0 of BOSS_TYPE belongs to no pet that fits both slot kinds.
    SettingsStore::Entry e;
    EXPECT_FALSE(SettingsStore::instance().lookup("BOSS_TYPE0", e));
    EXPECT_FALSE(SettingsStore::instance().lookup("lastYear", e));
    EXPECT_FALSE(SettingsStore::instance().lookup("lastMonth", e));
    // _initdata reads the flag but does not write it, so it stays set until SetIsFirstGame(false)
    // and every pass before that resets again.
    EXPECT_FALSE(SettingsStore::instance().lookup("IS_FIRST_GAME", e));
    // 215 keys of the reset, MINSSSSSS and VERSION; nothing else is touched.
    EXPECT_EQ(SettingsStore::instance().size(), 217u);
    // Only flushed values come back, so the reset must have flushed its last write.
    reopen();
    expectResetProfile(profile());
}

TEST_F(GamedataUITest, ResetRepeatsWhileTheFlagIsSetAndKeepsOtherKeys) {
    GamedataUI* g = profile();
    g->_initdata();
    playSomeGames(g);
    // The flag was never written and still reads true, so this pass resets again over the played
    // values.
    g->_initdata();
    expectResetProfile(g);
    EXPECT_EQ(g->getMatchScore(), 777);
    EXPECT_EQ(g->getLastYear(), 2024);
    EXPECT_EQ(g->getLastMonth(), 5);
    EXPECT_EQ(g->getLandCount(), 4);
    EXPECT_EQ(g->getfailnum(3), 9);
    // Set by playSomeGames and outside the range the reset clears.
    EXPECT_TRUE(g->getBossType(0));
    EXPECT_EQ(g->getPetFlyCase(0), -1);
}

TEST_F(GamedataUITest, NoResetOnceTheFlagIsCleared) {
    GamedataUI* g = profile();
    g->_initdata();
    // Must come before the second pass, which would otherwise wipe what playSomeGames stores.
    g->SetIsFirstGame(false);
    playSomeGames(g);
    g->_initdata();
    EXPECT_EQ(g->getCoinNum(), 5000);
    // The first pass set the mark and the clock has not moved since, so no offline credit is added
    // to the one life.
    EXPECT_EQ(g->getLifeNum(), 1);
    EXPECT_FALSE(g->getPetLock(3));
    EXPECT_EQ(g->getLvScore(30), 1029);
    EXPECT_EQ(g->getLastDay(), 3);
    // VERSION is written at every pass.
    EXPECT_EQ(g->getVersion(), 1);
    EXPECT_EQ(g->localVersion, 1);
}
