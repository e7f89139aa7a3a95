/*
 * Checks how createGroundSprite turns a tile record into a course segment: its picture, scale and
 * block rectangle or, for the end marker, an armature and no box. SetUp writes a small tile table
 * into the fixture's temporary folder, which is searched before the bundled assets, so the records
 * are fixed here while the pictures are the bundled ones. Tables, background id and armature data
 * live in shared singletons, so they are set afresh or cleared around each test.
 */
#include "course/GroundSprite.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resource/Texture.h"
#include "tests/course/GroundTestFixture.h"

#include <gtest/gtest.h>

namespace {

class GroundSpriteTest : public GroundTestFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the folder that write() uses, puts it on the search path and
        // clears the tables.
        GroundTestFixture::SetUp();
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
        // long chain of + in release builds.
        std::string table = "[";
        // Tile 7 has type 9, outside the 0 to 4 of the other rows, to show that such a type still
        // gives a full-size segment with its own picture.
        for (const std::string& row : {tile(1, "ground01.png", 1, 80), tile(2, "ground04.png", 1, 80),
                                       tile(3, "ground_stone.png", 3, 120, 8, -4), tile(4, "ground_hole.png", 0, 20),
                                       tile(5, "ground_pit.png", 2, 40), tile(6, "end", 4, 80),
                                       tile(7, "ground_pit.png", 9, 10)}) {
            // The opening bracket makes the size 1, so the first row gets no comma before it.
            if (table.size() > 1) table += ",";
            table += row;
        }
        write("groundTile_GroundOb.json", table + "]");
        ASSERT_TRUE(GroundTileLoad::sharedDataRead()->loadJson());
    }
    void TearDown() override {
        engine::ArmatureDataManager::instance().removeAll();
        GroundTestFixture::TearDown();
    }
    static std::string tile(int id, const char* icon, int type, int height, int cx = 0, int cy = 0) {
        return "{\"groundTileId\": " + std::to_string(id) + ", \"groundTileIcon\": \"" + icon +
               "\", \"groundTileType\": " + std::to_string(type) + ", \"groundTileHeight\": " + std::to_string(height) +
               ", \"groundTileCover\": 0, \"groundTileCollideX\": " + std::to_string(cx) +
               ", \"groundTileCollideY\": " + std::to_string(cy) + "}";
    }
};

// Picture, scale and block rectangle by type; the rectangle is centred on
// the segment's origin. Background set 3 shows ground02.png.
TEST_F(GroundSpriteTest, DressedByTheTileType) {
    Global::getInstance()->setBackGroundId(3);
    struct Case {
        int tileId;
        const char* picture;
        float scale;
        engine::Rect block;
    };
    const Case cases[] = {
        {1, "ground02.png", 0.5f, {-64, -40, 128, 80}},  {2, "ground04.png", 0.5f, {-64, -40, 128, 80}},
        {3, "ground_stone.png", 0.5f, {-64, -60, 128, 120}}, {4, "ground_hole.png", 1, {-64, -10, 128, 20}},
        {5, "ground_pit.png", 1, {-64, -20, 128, 40}},   {7, "ground_pit.png", 1, {-64, -20, 128, 40}},
    };
    for (const Case& c : cases) {
        GroundSprite* s = GroundSprite::createGroundSprite(c.tileId);
        ASSERT_NE(s, nullptr) << c.tileId;
        ASSERT_NE(s->getTexture(), nullptr) << c.tileId;
        EXPECT_EQ(s->getTexture()->getPath(), c.picture) << c.tileId;
        EXPECT_FLOAT_EQ(s->getScale(), c.scale) << c.tileId;
        // The block is not halved with the picture: tile 3 has scale 0.5 and still blocks 128 by
        // 120, from -60 to 60 in height.
        EXPECT_EQ(s->getBlockRect(), c.block) << c.tileId;
        EXPECT_EQ(s->getEndArmature(), nullptr);
    }
    // Tiles 1 and 2 share type 1, but only tile 1's picture follows the background set; tile 2
    // keeps the one in its record.
    Global::getInstance()->setBackGroundId(1);
    EXPECT_EQ(GroundSprite::createGroundSprite(1)->getTexture()->getPath(), "ground00.png");
    EXPECT_EQ(GroundSprite::createGroundSprite(2)->getTexture()->getPath(), "ground04.png");
}

TEST_F(GroundSpriteTest, TheRecordsValuesAndTheBoxInCourseCoordinates) {
    GroundSprite* s = GroundSprite::createGroundSprite(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getSpriteGroundType(), 3);
    EXPECT_EQ(s->getSpriteGroundTileHeight(), 120);
    EXPECT_EQ(s->getSpriteGroundOffSetX(), 8);
    EXPECT_EQ(s->getSpriteGroundOffSetY(), -4);
    EXPECT_FALSE(s->getLadderState());
    s->setPosition(1000, 60);
    // 1000 - 64 = 936 and 60 - 60 = 0. The collide offsets 8 and -4 are reported by their getters
    // but do not shift this box.
    EXPECT_EQ(s->getSpriteGroundBlockBox(), (engine::Rect{936, 0, 128, 120}));
}

TEST_F(GroundSpriteTest, TheEndMarkerPlaysItsMovementAndHasNoBox) {
    // The armature data has to be loaded before the segment is created, because creation already
    // starts the movement.
    ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("g_end.ExportJson"));
    GroundSprite* s = GroundSprite::createGroundSprite(6);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getEndArmature(), nullptr);
    EXPECT_EQ(s->getEndArmature()->getParent(), s);
    EXPECT_EQ(s->getEndArmature()->getAnimation()->getCurrentMovementID(), "end");
    // The record's height of 80 plays no part here; the box shrinks to a point at the segment's
    // position.
    EXPECT_EQ(s->getBlockRect(), engine::Rect());
    s->setPosition(512, 40);
    EXPECT_EQ(s->getSpriteGroundBlockBox(), (engine::Rect{512, 40, 0, 0}));
}

TEST_F(GroundSpriteTest, AnUnknownTileMakesNoSegment) {
    // The fixture has set the log to quiet, yet the capture still receives the line.
    engine::LogCapture log;
    EXPECT_EQ(GroundSprite::createGroundSprite(99), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"GroundSprite: no ground tile 99"});
}

} // namespace
