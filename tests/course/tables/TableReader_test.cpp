/*
 * Runs the checks that are common to the eleven table loaders. allTables describes each table by
 * its file, one good element and callbacks to its loader, and element and arrayOf build JSON text
 * from that, with one key left out on request. The tests go from the shared TableReader::read,
 * through the removal of each key in turn, to the bundled tables, whose ids are followed from one
 * table to the next. The loaders live as long as the process, so the fixture clears them all
 * around each test.
 */
#include "course/tables/TableReader.h"

#include "course/tables/BraceList.h"
#include "course/tables/CoinLoad.h"
#include "course/tables/CoinTileLoad.h"
#include "course/tables/EnemyListLoad.h"
#include "course/tables/EnemyLoad.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "course/tables/LevelLoad.h"
#include "course/tables/ObstacleLoad.h"
#include "course/tables/ObstacleTileLoad.h"
#include "course/tables/PropsLoad.h"
#include "course/tables/PropsTileLoad.h"
#include "tests/course/tables/TableTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A table with its loader's class hidden behind callbacks, so that one loop can load, clear and
// count all of them. The values in keys are raw JSON text: a number stands as it is, a string
// brings its own quotes.
struct Table {
    const char* file;
    // One good element, as "key": value pairs without the braces.
    std::vector<std::pair<const char*, const char*>> keys;
    std::function<bool()> load;
    std::function<void()> clear;
    std::function<size_t()> count;
};

template <class Loader>
Table tableOf(const char* file, std::vector<std::pair<const char*, const char*>> keys) {
    // The callbacks capture nothing and fetch the shared loader at each call. Lists built
    // separately by SetUp, TearDown and the tests therefore all act on the same records.
    return {file, std::move(keys), [] { return Loader::sharedDataRead()->loadJson(); },
            [] { Loader::sharedDataRead()->clearJson(); },
            [] { return Loader::sharedDataRead()->getDataVector().size(); }};
}

// A table added here takes part in all the loops below. Its keys must be exactly those the loader
// requires: with one too few the good element fails to load, and with one the loader does not
// need, the table still loads when that key is removed.
std::vector<Table> allTables() {
    return {
        tableOf<LevelLoad>("level_Level.json", {{"levelId", "1"}, {"levelDistance", "300"}, {"levelGroundId", "\"{1}\""},
                                                {"levelType", "0"}, {"levelTargetScore", "0"}, {"levelTargetType", "2"},
                                                {"levelTargetAmount", "5"}, {"BxDis", "0"}, {"bossId", "0"},
                                                {"levelBack", "1"}}),
        tableOf<GroundLoad>("ground_GroundMapTile.json", {{"mapId", "1"}, {"groundTileId", "\"{1}\""},
                                                          {"groundTileLength", "\"{0}\""},
                                                          {"groundDuiyingwu", "\"{1,1,1,1}\""}}),
        tableOf<CoinLoad>("coin_CoinMapTile.json", {{"mapId", "1"}, {"coinTileId", "\"{0}\""},
                                                    {"coinTileLength", "\"{40}\""}, {"coinBonus", "0"},
                                                    {"coinBonusSize", "\"{0}\""}}),
        tableOf<EnemyListLoad>("monster_MonsterMapTile.json",
                               {{"mapId", "1"}, {"monsterTileId", "\"{0}\""}, {"monsterTileLength", "\"{600}\""}}),
        tableOf<PropsLoad>("daoju_DaojuMapTile.json",
                           {{"mapId", "1"}, {"daojuTileId", "\"{0}\""}, {"daojuTileLength", "\"{900}\""}}),
        tableOf<ObstacleLoad>("obstacle_SkyObMapTile.json",
                              {{"mapId", "1"}, {"obstacleTileId", "\"{0}\""}, {"obstacleTileLength", "\"{1200}\""}}),
        tableOf<GroundTileLoad>("groundTile_GroundOb.json",
                                {{"groundTileId", "1"}, {"groundTileIcon", "\"ground01.png\""}, {"groundTileType", "1"},
                                 {"groundTileHeight", "80"}, {"groundTileCover", "0"}, {"groundTileCollideX", "0"},
                                 {"groundTileCollideY", "0"}}),
        tableOf<CoinTileLoad>("coinTile_Coin.json",
                              {{"coinTileId", "0"}, {"coinTileIcon", "\"Animation1\""}, {"coinFile", "\"q_jinbi\""},
                               {"coinTileType", "0"}, {"coinTileHeight", "40"}, {"coinTileScore", "10"},
                               {"coinTileEffect", "12"}, {"HMBEffect", "14"}}),
        tableOf<EnemyLoad>("monsterTile_Monster.json",
                           {{"monsterTileId", "0"}, {"monsterEnter", "\"a\""}, {"monsterEnterPosition", "-1"},
                            {"monsterDisappear", "0"}, {"monsterChufa", "\"b\""}, {"monsterDaiji", "\"c\""},
                            {"monsterTileFile", "\"g_dishu\""}, {"monsterTileType", "0"}, {"monsterTileHeight", "0"}}),
        tableOf<PropsTileLoad>("daojuTile_Daoju.json",
                               {{"daojuTileId", "0"}, {"daojuTileIcon", "\"a\""}, {"daojuTileFile", "\"d_bianda\""},
                                {"daojuTileType", "0"}, {"daojuTileHeight", "60"}}),
        tableOf<ObstacleTileLoad>("obstacleTile_SkyOb.json",
                                  {{"obstacleTileId", "0"}, {"obstacleTileIcon", "\"SkyOb01.png\""},
                                   {"obstacleTileType", "0"}, {"obstacleTileHeight", "120"}}),
    };
}

// Writes the element as a JSON object, without the named key; null keeps them all. For the monster
// maps without "mapId" it gives {"monsterTileId": "{0}", "monsterTileLength": "{600}"}.
std::string element(const Table& t, const char* without) {
    std::string s = "{";
    for (const auto& [key, value] : t.keys) {
        // Compared as a std::string, since == on two const char* would compare addresses and not
        // text.
        if (without && std::string(key) == without) continue;
        // More than the opening brace means that a pair has been written. Going by the length and
        // not by the position keeps the comma right when the first key is the one left out.
        if (s.size() > 1) s += ", ";
        s += std::string("\"") + key + "\": " + value;
    }
    return s + "}";
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of +
// with temporaries in release builds.
std::string arrayOf(std::initializer_list<std::string> elements) {
    std::string s = "[";
    for (const std::string& e : elements) {
        if (s.size() > 1) s += ", ";
        s += e;
    }
    s += "]";
    return s;
}

class TableReaderTest : public TableTestFixture {
protected:
    void SetUp() override {
        TableTestFixture::SetUp();
        // Any of the tables may have been loaded by an earlier test, and a loaded one is not read
        // again.
        for (const Table& t : allTables()) t.clear();
    }
    void TearDown() override {
        for (const Table& t : allTables()) t.clear();
        TableTestFixture::TearDown();
    }
};

TEST_F(TableReaderTest, ResultsOfTheSharedRead) {
    const std::pair<const char*, TableReader::Result> cases[] = {
        {nullptr, TableReader::Result::Missing},
        {"[]", TableReader::Result::Loaded},
        {"[{}]", TableReader::Result::Loaded},
        {"{}", TableReader::Result::Broken},
        {"[", TableReader::Result::Broken},
        {"", TableReader::Result::Broken},
        {"[{}, 1]", TableReader::Result::Broken},
        {"[{}] trailing", TableReader::Result::Broken},
    };
    for (const auto& [text, expected] : cases) {
        std::filesystem::remove(dir_ / "t.json");
        if (text) write("t.json", text);
        int rows = 0;
        // The callback accepts each row, so the result depends on the text alone. That is why
        // "[{}]" counts as loaded: the reader asks only for objects, and which keys they need is
        // up to the callback.
        EXPECT_EQ(TableReader::read("t.json", [&](TableRow&) { return ++rows, true; }), expected)
            << (text ? text : "missing");
    }
}

// Every key of every table must be there, those nothing reads included.
TEST_F(TableReaderTest, EveryTableNeedsEveryKey) {
    for (const Table& t : allTables()) {
        // The whole element has to load first; otherwise the failures below could have another
        // cause than the missing key.
        write(t.file, arrayOf({element(t, nullptr)}));
        EXPECT_TRUE(t.load()) << t.file;
        EXPECT_EQ(t.count(), 1u) << t.file;
        for (const auto& [key, value] : t.keys) {
            // The first pass follows a successful load, which would make load() return true
            // without looking at the new file.
            t.clear();
            // The good element comes first, so a count of 0 shows that rows read before the bad
            // one are dropped as well.
            write(t.file, arrayOf({element(t, nullptr), element(t, key)}));
            engine::LogCapture log;
            EXPECT_FALSE(t.load()) << t.file << " without " << key;
            EXPECT_EQ(t.count(), 0u) << t.file << " without " << key;
            EXPECT_TRUE(log.contains(std::string(t.file) + "-> err!")) << t.file;
        }
        t.clear();
    }
}

// The bundled tables load, and every id a table names has its record.
TEST_F(TableReaderTest, TheBundledTablesAreWholeAndConsistent) {
    // Takes the place of the temporary folder set in SetUp. TearDown puts the earlier root back
    // and deletes only the temporary folder, so the bundled files stay untouched.
    engine::FileUtils::instance().setAssetRoot(bundledAssets().string());
    // All tables are loaded before any ids are collected, because they refer to one another.
    for (const Table& t : allTables()) {
        EXPECT_TRUE(t.load()) << t.file;
        EXPECT_GT(t.count(), 0u) << t.file;
    }
    // Collects one id field, given as a member pointer, so the same lambda serves every record
    // class. Duplicates merge in the set, as only the presence of an id matters below.
    auto ids = [](const auto& records, auto field) {
        std::set<int> out;
        for (const auto* r : records) out.insert(r->*field);
        return out;
    };
    // Reads "{4,9}" as 4 and 9. A text without elements still parses to one empty element, which
    // toInt reads as 0, so an empty list asks for a record with id 0.
    auto ints = [](const std::string& text) {
        std::vector<int> out;
        for (const std::string& e : BraceList::parse(text)) out.push_back(BraceList::toInt(e));
        return out;
    };
    const auto groundMaps = ids(GroundLoad::sharedDataRead()->getDataVector(), &GroundBase::mapId);
    const auto groundTiles = ids(GroundTileLoad::sharedDataRead()->getDataVector(), &GroundTileBase::groundTileId);
    const auto coinMaps = ids(CoinLoad::sharedDataRead()->getDataVector(), &CoinBase::mapId);
    const auto coinTiles = ids(CoinTileLoad::sharedDataRead()->getDataVector(), &CoinTileBase::coinTileId);
    const auto monsterMaps = ids(EnemyListLoad::sharedDataRead()->getDataVector(), &EnemyListBase::mapId);
    const auto monsterTiles = ids(EnemyLoad::sharedDataRead()->getDataVector(), &EnemyBase::monsterTileId);
    const auto itemMaps = ids(PropsLoad::sharedDataRead()->getDataVector(), &PropsBase::mapId);
    const auto itemTiles = ids(PropsTileLoad::sharedDataRead()->getDataVector(), &PropsTileBase::daojuTileId);
    const auto skyMaps = ids(ObstacleLoad::sharedDataRead()->getDataVector(), &ObstacleBase::mapId);
    const auto skyTiles = ids(ObstacleTileLoad::sharedDataRead()->getDataVector(), &ObstacleTileBase::obstacleTileId);

    std::set<int> levels;
    for (const LevelBase* l : LevelLoad::sharedDataRead()->getDataVector()) {
        levels.insert(l->levelId);
        for (int id : ints(l->levelGroundId)) EXPECT_TRUE(groundMaps.count(id)) << "level " << l->levelId << " map " << id;
    }
    // These ids are written out here and not taken from a table, so a change of the ranges must be
    // made by hand. Both ends are included: 62 to 73 are twelve maps.
    for (int id = 0; id <= 5; ++id) EXPECT_TRUE(levels.count(id)) << "level " << id;
    for (int id = 1; id <= 23; ++id) EXPECT_TRUE(groundMaps.count(id)) << "competition map " << id;
    for (int id = 62; id <= 73; ++id) EXPECT_TRUE(groundMaps.count(id)) << "bonus map " << id;
    EXPECT_TRUE(groundTiles.count(18));

    for (const GroundBase* m : GroundLoad::sharedDataRead()->getDataVector()) {
        const auto tiles = ints(m->groundTileId);
        // Tiles and lengths belong together by position, as in "{1,5,6}" with "{0,128,128}". The
        // loader accepts lists of unequal size, so only this check keeps the bundled ones equal.
        EXPECT_EQ(tiles.size(), BraceList::parse(m->groundTileLength).size()) << "map " << m->mapId;
        for (int id : tiles) EXPECT_TRUE(groundTiles.count(id)) << "map " << m->mapId << " tile " << id;
        ASSERT_FALSE(m->groundDataVector.empty());
        for (const GroundData* v : m->groundDataVector) {
            // In each of the four fields -1 needs no record; any other number must be the id of a
            // map in the matching table.
            EXPECT_TRUE(v->propsMapId == -1 || itemMaps.count(v->propsMapId)) << m->mapId;
            EXPECT_TRUE(v->monsterMapId == -1 || monsterMaps.count(v->monsterMapId)) << m->mapId;
            EXPECT_TRUE(v->coinMapId == -1 || coinMaps.count(v->coinMapId)) << m->mapId;
            EXPECT_TRUE(v->obstacleMapId == -1 || skyMaps.count(v->obstacleMapId)) << m->mapId;
        }
    }
    for (const CoinBase* m : CoinLoad::sharedDataRead()->getDataVector()) {
        for (int id : ints(m->coinTileId)) EXPECT_TRUE(coinTiles.count(id)) << "coin map " << m->mapId;
    }
    for (const CoinTileBase* t : CoinTileLoad::sharedDataRead()->getDataVector()) {
        // Both fields are themselves ids of coin tiles, so the table refers to itself. Here -1 is
        // no exception: each must have a record.
        EXPECT_TRUE(coinTiles.count(t->coinTileEffect)) << t->coinTileId;
        EXPECT_TRUE(coinTiles.count(t->HMBEffect)) << t->coinTileId;
    }
    for (const EnemyListBase* m : EnemyListLoad::sharedDataRead()->getDataVector()) {
        for (int id : ints(m->monsterTileId)) EXPECT_TRUE(monsterTiles.count(id)) << "monster map " << m->mapId;
    }
    for (const PropsBase* m : PropsLoad::sharedDataRead()->getDataVector()) {
        for (int id : ints(m->daojuTileId)) EXPECT_TRUE(itemTiles.count(id)) << "item map " << m->mapId;
    }
    for (const ObstacleBase* m : ObstacleLoad::sharedDataRead()->getDataVector()) {
        for (int id : ints(m->obstacleTileId)) EXPECT_TRUE(skyTiles.count(id)) << "sky map " << m->mapId;
    }
    // The drop table's coins and items, the boss's drops and the shower's items.
    for (int id : {0, 2, 4, 6, 8, 10}) EXPECT_TRUE(coinTiles.count(id)) << id;
    // The ids 0 to 7 are fixed numbers here too, so removing one of these items from the table
    // fails the test even if no item map uses it.
    for (int id = 0; id <= 7; ++id) EXPECT_TRUE(itemTiles.count(id)) << id;
}

} // namespace
