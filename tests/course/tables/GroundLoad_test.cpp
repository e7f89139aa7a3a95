/*
 * Checks how GroundLoad turns a map's "groundDuiyingwu" text into variants of four numbers, and
 * how it loads, trims or rejects a whole table. The loader is one shared object, so the fixture
 * empties it before and after each test, inside the base fixture's switch to a temporary asset
 * folder. Most tests put a table into that folder, call loadJson and compare the records through
 * variantsOf; the text cases skip the file and hand the text straight to getGroundDataVector with
 * a record of their own.
 */
#include "course/tables/GroundLoad.h"

#include "engine/core/RefPtr.h"
#include "tests/course/tables/TableTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Variant = std::array<int, 4>;

class GroundLoadTest : public TableTestFixture {
protected:
    void SetUp() override {
        TableTestFixture::SetUp();
        // Records left in the shared loader by an earlier test would otherwise be counted in this
        // one.
        load()->clearJson();
    }
    void TearDown() override {
        load()->clearJson();
        TableTestFixture::TearDown();
    }
    static GroundLoad* load() { return GroundLoad::sharedDataRead(); }

    // Flattens the variants in text order, so "{3,5,-1,7}" compares as props 3, monster 5, coin
    // -1, obstacle 7. It also checks that each variant carries the id of the map it belongs to.
    static std::vector<Variant> variantsOf(const GroundBase& record) {
        std::vector<Variant> out;
        for (const GroundData* d : record.groundDataVector) {
            EXPECT_EQ(d->mapId, record.mapId);
            out.push_back({d->propsMapId, d->monsterMapId, d->coinMapId, d->obstacleMapId});
        }
        return out;
    }
};

TEST_F(GroundLoadTest, VariantTexts) {
    struct Case {
        const char* text;
        std::vector<Variant> variants;
    };
    const Case cases[] = {
        {"{3,5,-1,7},{4,5,2,7}", {{3, 5, -1, 7}, {4, 5, 2, 7}}},
        {"{3,5,-1,7}, {4,5,2,7}", {{3, 5, -1, 7}, {4, 5, 2, 7}}},
        {"{3,5,-1,7}xx;{4,5,2,7}", {{3, 5, -1, 7}, {4, 5, 2, 7}}},
        {"{ 1, 2, 3, 4 }", {{1, 2, 3, 4}}},
        {"", {}},
        {"3,5,-1,7", {}},
        {"{}", {}},
        // A stray "}" without "{" used to be walked for ever: the walk ends.
        {"{1,2,3,4}}", {{1, 2, 3, 4}}},
        {"}", {}},
        {"}}}", {}},
        // A "}" before the first "{": that pass has reversed bounds, an empty group.
        {"}{1,2,3,4}", {{1, 2, 3, 4}}},
        // Short groups read what is there.
        {"{6,7}", {{6, 7, 0, 0}}},
        {"{9}", {{9, 0, 0, 0}}},
        {"{1,2,3,4,5}", {{1, 2, 3, 4}}},
        {"{1,2,3,4", {}},
    };
    for (const Case& c : cases) {
        engine::RefPtr<GroundBase> record(new GroundBase());
        // The RefPtr holds its own reference, so the one from new is given back here and the
        // record is freed at the end of each pass.
        record->release();
        // The same id as the argument below, because variantsOf compares the two.
        record->mapId = 12;
        load()->getGroundDataVector(record.get(), 12, c.text);
        EXPECT_EQ(variantsOf(*record), c.variants) << '"' << c.text << '"';
    }
}

TEST_F(GroundLoadTest, ReadsMapsWithTheirVariants) {
    write("ground_GroundMapTile.json",
          "[{\"mapId\": 4, \"groundTileId\": \"{1,5,6}\", \"groundTileLength\": \"{0,128,128}\","
          " \"groundDuiyingwu\": \"{3,5,-1,7},{4,5,2,7}\"},"
          " {\"mapId\": 9, \"groundTileId\": \"{2}\", \"groundTileLength\": \"{0}\", \"groundDuiyingwu\": \"{1,1,1,1}\"}]");
    ASSERT_TRUE(load()->loadJson());
    const auto& maps = load()->getDataVector();
    // An assertion that ends the test, since the lines below index the records.
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]->mapId, 4);
    EXPECT_EQ(maps[0]->groundTileId, "{1,5,6}");
    EXPECT_EQ(maps[0]->groundTileLength, "{0,128,128}");
    EXPECT_EQ(variantsOf(*maps[0]), (std::vector<Variant>{{3, 5, -1, 7}, {4, 5, 2, 7}}));
    EXPECT_EQ(variantsOf(*maps[1]), (std::vector<Variant>{{1, 1, 1, 1}}));
}

TEST_F(GroundLoadTest, AStrayBraceLoadsItsOneVariant) {
    copyFixture("straybrace", "ground_GroundMapTile.json");
    ASSERT_TRUE(load()->loadJson());
    ASSERT_EQ(load()->getDataVector().size(), 1u);
    EXPECT_EQ(variantsOf(*load()->getDataVector()[0]), (std::vector<Variant>{{1, 2, 3, 4}}));
}

// Nothing could be drawn from it, so it is as if the map had no record.
TEST_F(GroundLoadTest, AMapWithoutVariantsIsLeftOut) {
    copyFixture("novariant", "ground_GroundMapTile.json");
    engine::LogCapture log;
    // Leaving a map out is not a failure: the load still returns true and the other map is kept.
    ASSERT_TRUE(load()->loadJson());
    ASSERT_EQ(load()->getDataVector().size(), 1u);
    EXPECT_EQ(load()->getDataVector()[0]->mapId, 10);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ground_GroundMapTile.json: map 9 has no variant, left out"});
}

// The lists are kept as they are; the ground walks the shorter one.
TEST_F(GroundLoadTest, UnequalListsLoadAsGiven) {
    copyFixture("unequal", "ground_GroundMapTile.json");
    ASSERT_TRUE(load()->loadJson());
    ASSERT_EQ(load()->getDataVector().size(), 1u);
    EXPECT_EQ(load()->getDataVector()[0]->groundTileId, "{1,1,1,1,1}");
    EXPECT_EQ(load()->getDataVector()[0]->groundTileLength, "{0,128,128}");
}

TEST_F(GroundLoadTest, ABadElementRejectsTheTableAndTheRetryAddsNoDuplicates) {
    // The second element lacks "groundDuiyingwu". The good first one must be dropped with it, or
    // the repaired table would bring the count to 2 instead of 1.
    write("ground_GroundMapTile.json",
          "[{\"mapId\": 1, \"groundTileId\": \"{1}\", \"groundTileLength\": \"{0}\", \"groundDuiyingwu\": \"{1,1,1,1}\"},"
          " {\"mapId\": 2, \"groundTileId\": \"{1}\", \"groundTileLength\": \"{0}\"}]");
    engine::LogCapture log;
    EXPECT_FALSE(load()->loadJson());
    EXPECT_TRUE(load()->getDataVector().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ground_GroundMapTile.json-> err!"});
    write("ground_GroundMapTile.json",
          "[{\"mapId\": 1, \"groundTileId\": \"{1}\", \"groundTileLength\": \"{0}\", \"groundDuiyingwu\": \"{1,1,1,1}\"}]");
    EXPECT_TRUE(load()->loadJson());
    EXPECT_EQ(load()->getDataVector().size(), 1u);
}

} // namespace
