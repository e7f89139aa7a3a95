/*
 * Builds a small course world on disk and in memory, so monster and item layers can be stepped
 * frame by frame without the real game assets. SetUp writes JSON tables and armatures to a temp
 * folder, points the file lookup there, registers the armatures, loads the tables and creates the
 * play layer. A test then picks maps with useMaps, creates a layer, which joins the running scene,
 * and calls frames, which scrolls before the director runs. Tables, caches, Global and GamedataUI
 * are shared by the process, so TearDown puts the file lookup, drop weights and buff time back.
 */
#pragma once

// A running scene, a play layer the test scrolls by hand, and monster and
// item tables with armatures written for the test: monster boxes 40x60 (tile
// 29: 50x80), item boxes 30x30, the smoke, the wings and a 12-frame burst.

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameEnemy.h"
#include "course/GameEnemyList.h"
#include "course/GameProps.h"
#include "course/PropsSprite.h"
#include "course/tables/CoinTileLoad.h"
#include "course/tables/EnemyListLoad.h"
#include "course/tables/EnemyLoad.h"
#include "course/tables/GroundData.h"
#include "course/tables/PropsLoad.h"
#include "course/tables/PropsTileLoad.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mobtest {

namespace fs = std::filesystem;

// The play layer as the course layers see it: the test sets the scroll, the
// run flags and the hero's state and box.
class MobPlayLayer : public CoursePlayLayer {
public:
    // Negative because the map moves left: frames() subtracts it, so -7 adds 7 to offset in a
    // frame.
    int step = -7;
    float offset = 0;
    // Null until useMaps() runs, and getMapData() then returns null; SetUp calls useMaps(-1, -1)
    // so a layer finds a variant without maps.
    engine::RefPtr<GroundData> mapData;
    bool rewardLevel = false;
    bool crazyBlasting = false;
    bool mapEnd = false;
    bool buffs[8] = {};
    int heroState = 0;
    engine::Rect heroBox{250, 100, 40, 80};
    int enemyScore = 0;
    bool gameMagnet = false;
    bool gamePause = false;
    float delta = 0.016f;

    // Once the map has ended the force is 0, so frames() leaves offset where it is while the
    // director keeps running.
    int getMapDrivingForce() const override { return mapEnd ? 0 : step; }
    float getMapOffsetX() const override { return offset; }
    GroundData* getMapData() const override { return mapData.get(); }
    GroundData* getMapRewardLevelData() const override { return nullptr; }
    bool getRewardLevel() const override { return rewardLevel; }
    bool getCrazyBlasting() const override { return crazyBlasting; }
    bool updateMapData(int /*n*/) override { return false; }
    void setMapEnd(bool end) override { mapEnd = end; }
    bool initRewardLevelData(int /*mapId*/) override { return false; }
    void loadOutRewardLevel() override {}
    // The range check comes first so that a kind such as -1 or 8 answers false rather than reading
    // outside the eight flags.
    bool getHeroIsBuff(int kind) const override { return kind >= 0 && kind < 8 && buffs[kind]; }
    float getGameLayerDelta() const override { return delta; }
    bool getIsGameMagnet() const override { return gameMagnet; }
    bool getGamePause() const override { return gamePause; }
    int getEnemyScore() const override { return enemyScore; }
    void setEnemyScore(int score) override { enemyScore = score; }
    int getHeroState() const override { return heroState; }
    engine::Rect getHeroBlockBox() const override { return heroBox; }

    // A variant laying that monster map and that item map (-1: none).
    void useMaps(int monsterMapId, int propsMapId) {
        // RefPtr takes its own reference, and the release below gives up the one from new, which
        // leaves mapData as the sole owner; assigning drops the variant used before.
        mapData = engine::RefPtr<GroundData>(new GroundData());
        mapData->release();
        mapData->mapId = 1;
        mapData->obstacleMapId = -1;
        mapData->propsMapId = propsMapId;
        mapData->monsterMapId = monsterMapId;
        mapData->coinMapId = -1;
    }
};

// Monster tiles: id = type for 0 to 7 (0 never triggers, the others at 300;
// the marker 4 stands 200 up and goes after 700); 29 a big type 3 of the
// frenzy; 9 names an armature without bone "block", 10 one that is not loaded.
inline std::string monsterTiles() {
    std::string rows;
    // Builds one record as text; the separator goes in front of a record unless it is the first,
    // so the array has no trailing comma, which JSON forbids.
    auto row = [&rows](int id, int type, int enter, int disappear, const char* file, int height) {
        if (!rows.empty()) rows += ",";
        rows += "{\"monsterTileId\": " + std::to_string(id) + ", \"monsterEnter\": \"enter\", \"monsterEnterPosition\": " +
                std::to_string(enter) + ", \"monsterDisappear\": " + std::to_string(disappear) +
                ", \"monsterChufa\": \"chufa\", \"monsterDaiji\": \"daiji\", \"monsterTileFile\": \"" + file +
                "\", \"monsterTileType\": " + std::to_string(type) + ", \"monsterTileHeight\": " +
                std::to_string(height) + "}";
    };
    // Type 4 gets disappear 700 and height 200 where the others get 0 and 10; type 0 gets -1 as
    // its enter position instead of 300.
    for (int type = 0; type <= 7; ++type) row(type, type, type == 0 ? -1 : 300, type == 4 ? 700 : 0, "mob", type == 4 ? 200 : 10);
    row(29, 3, 300, 0, "bigmob", 0);
    row(9, 0, 300, 0, "nobone", 0);
    row(10, 0, 300, 0, "ghost", 0);
    return "[" + rows + "]";
}

// Map 1 runs past the first screen; 3 the marker, beyond it; 4 a tile without a record first; 5 lists of unequal
// length; 6 fits on the first screen; 7 lays one of each type on it.
inline const char* const kMonsterMaps =
    "[{\"mapId\": 1, \"monsterTileId\": \"{0,1,2}\", \"monsterTileLength\": \"{300,400,500}\"},"
    " {\"mapId\": 3, \"monsterTileId\": \"{4}\", \"monsterTileLength\": \"{1000}\"},"
    " {\"mapId\": 4, \"monsterTileId\": \"{99,1}\", \"monsterTileLength\": \"{100,100}\"},"
    " {\"mapId\": 5, \"monsterTileId\": \"{1,2,3}\", \"monsterTileLength\": \"{100,100}\"},"
    " {\"mapId\": 6, \"monsterTileId\": \"{1,2}\", \"monsterTileLength\": \"{100,200}\"},"
    " {\"mapId\": 7, \"monsterTileId\": \"{0,1,2,3,4,5,6,7}\", \"monsterTileLength\": \"{50,80,80,80,80,80,80,80}\"}]";

// Item tiles 0 to 23, type = id, 60 up; 30 names an armature without "block".
inline std::string itemTiles() {
    std::string rows;
    for (int id = 0; id <= 23; ++id) {
        // This row can end in a comma because the record for tile 30 follows the loop.
        rows += "{\"daojuTileId\": " + std::to_string(id) +
                ", \"daojuTileIcon\": \"icon\", \"daojuTileFile\": \"item\", \"daojuTileType\": " + std::to_string(id) +
                ", \"daojuTileHeight\": 60},";
    }
    rows += "{\"daojuTileId\": 30, \"daojuTileIcon\": \"icon\", \"daojuTileFile\": \"nobone\", \"daojuTileType\": 0, "
            "\"daojuTileHeight\": 60}";
    return "[" + rows + "]";
}

// Map 1 runs past the first screen; 2 is one item; 3 fits on the screen with
// two gaps of 0; 4 lists of unequal length; 5 two gaps of 0 beyond the edge;
// 6 a tile without a record and one without a bone first.
inline const char* const kItemMaps =
    "[{\"mapId\": 1, \"daojuTileId\": \"{0,1,2}\", \"daojuTileLength\": \"{300,400,500}\"},"
    " {\"mapId\": 2, \"daojuTileId\": \"{5}\", \"daojuTileLength\": \"{100}\"},"
    " {\"mapId\": 3, \"daojuTileId\": \"{0,1,2}\", \"daojuTileLength\": \"{100,0,0}\"},"
    " {\"mapId\": 4, \"daojuTileId\": \"{0,1}\", \"daojuTileLength\": \"{100,100,100}\"},"
    " {\"mapId\": 5, \"daojuTileId\": \"{0,1,2}\", \"daojuTileLength\": \"{900,0,0}\"},"
    " {\"mapId\": 6, \"daojuTileId\": \"{99,30,1}\", \"daojuTileLength\": \"{100,100,100}\"}]";

class MobTest : public ::testing::Test {
protected:
    // Order matters: the lookup has to point at the temp folder before armature() registers files
    // by bare name, and the tables have to be on disk before loadJson(). A failed ASSERT inside
    // armature() leaves that helper, not SetUp, but still counts as fatal, so the test body is
    // skipped while TearDown runs.
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Global* global = Global::getInstance();
        global->ScreenSize = {800, 480};
        global->gameGround = nullptr;
        global->gameProps = nullptr;
        global->gameCoin = nullptr;
        global->setHeroImageID(HeroImage1);
        for (float& c : global->missionCount) c = 0;
        // Saved so a test may change the weights; savedWeights_ has twelve slots, and dropWeight
        // must not be longer or the copy runs past them.
        std::copy(std::begin(global->dropWeight), std::end(global->dropWeight), std::begin(savedWeights_));
        savedBuff_ = GamedataUI::getInstance()->gettotalbufftime();
        engine::Random::seed(5);
        dir_ = testsupport::freshTempDir("mobs");
        auto& files = engine::FileUtils::instance();
        previousRoot_ = files.getAssetRoot();
        previousPaths_ = files.getSearchPaths();
        files.setSearchPaths({dir_.string()});
        files.setAssetRoot(dir_.string());
        armature("mob", {{"enter", 30, true}, {"chufa", 20, false}, {"daiji", 30, true}}, "[-20, 0, 40, 60]");
        armature("bigmob", {{"enter", 30, true}, {"chufa", 20, false}, {"daiji", 30, true}}, "[-25, 0, 50, 80]");
        // The bone is called body; enter serves monster tile 9 and icon serves item tile 30.
        armature("nobone", {{"enter", 30, true}, {"icon", 30, true}}, "", "body");
        armature("item", {{"icon", 30, true}}, "[-15, -15, 30, 30]");
        armature("yanwutexiao", {{"guaiwubaopo", 30, false}}, "[-4, 0, 8, 8]", "b");
        armature("jinbichibang", {{"chibangdonghua", 30, true}}, "[-4, 0, 8, 8]", "b");
        armature("chupengdaoju", {{"chupengdaoju", 12, false}}, "[-4, 0, 8, 8]", "b");
        write("monsterTile_Monster.json", monsterTiles());
        // The two lists of a map pair up by position: map 7 gives tile 0 the length 50 and the
        // seven others 80, 610 in total, which stays inside the 800 wide screen.
        write("monster_MonsterMapTile.json", kMonsterMaps);
        write("daojuTile_Daoju.json", itemTiles());
        // Item map 4 has two tiles but three lengths, monster map 5 three tiles but two lengths,
        // so the mismatch is there in both directions.
        write("daoju_DaojuMapTile.json", kItemMaps);
        // The coins a monster drops: tile 0 looks like an item (a 30x30 box).
        write("coinTile_Coin.json", "[{\"coinTileId\": 0, \"coinTileIcon\": \"icon\", \"coinFile\": \"item\", "
                                    "\"coinTileType\": 0, \"coinTileHeight\": 0, \"coinTileScore\": 10, "
                                    "\"coinTileEffect\": 0, \"HMBEffect\": 0}]");
        clearTables();
        ASSERT_TRUE(EnemyLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(EnemyListLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(PropsLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(PropsTileLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(CoinTileLoad::sharedDataRead()->loadJson());
        play_ = std::make_unique<MobPlayLayer>();
        play_->useMaps(-1, -1);
    }

    // GoogleTest calls this even after a failed ASSERT in SetUp. The asserts there come after the
    // old values are saved, so the restores below have real data, and resetting a null play_ does
    // nothing.
    void TearDown() override {
        // The scene with its layers goes before the play layer they follow.
        engine::Director::instance().reset();
        play_.reset();
        clearTables();
        Global* global = Global::getInstance();
        std::copy(std::begin(savedWeights_), std::end(savedWeights_), std::begin(global->dropWeight));
        global->setHeroImageID(HeroImage1);
        GamedataUI::getInstance()->settotalbufftime(savedBuff_);
        // Armatures, frames and textures are cached by name, and the next test writes files of the
        // same names.
        engine::ArmatureDataManager::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(previousPaths_);
        files.setAssetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::setLogQuiet(false);
    }

    static void clearTables() {
        EnemyLoad::sharedDataRead()->clearJson();
        EnemyListLoad::sharedDataRead()->clearJson();
        PropsLoad::sharedDataRead()->clearJson();
        PropsTileLoad::sharedDataRead()->clearJson();
        CoinTileLoad::sharedDataRead()->clearJson();
    }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loader opens it; binary mode keeps line ends as written.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    struct Move {
        const char* name;
        int frames;
        bool loop;
    };

    // An armature of one bone (named bone, box box) with those movements, registered.
    void armature(const std::string& name, const std::vector<Move>& moves, const std::string& box,
                  const std::string& bone = "block") {
        std::string m;
        for (const Move& mv : moves) {
            if (!m.empty()) m += ",";
            m += "{\"name\":\"" + std::string(mv.name) + "\",\"length\":" + std::to_string(mv.frames) +
                 ",\"loop\":" + (mv.loop ? "true" : "false") + "}";
        }
        // This name links the files: the bone's display in the ExportJson and the frame key in the
        // plist have to match.
        const std::string frame = name + "_b.png";
        write(name + ".ExportJson", "{\"name\":\"" + name + "\",\"frameRate\":60,\"movements\":[" + m +
                                        "],\"bones\":[{\"name\":\"" + bone + "\",\"display\":\"" + frame +
                                        "\",\"box\":" + (box.empty() ? "[-10, 0, 20, 20]" : box) + "}]}");
        // For mob the sheet is mob0.plist, which names mob0.png, and its one frame mob_b.png
        // covers the whole 8x8 picture.
        write(name + "0.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
              "<dict>\n<key>" + frame + "</key>\n<dict>\n<key>frame</key><string>{{0,0},{8,8}}</string>\n"
              "</dict>\n</dict>\n<key>metadata</key>\n<dict>\n<key>textureFileName</key>"
              "<string>" + name + "0.png</string>\n</dict>\n</dict>\n</plist>\n");
        std::vector<uint8_t> px(8 * 8 * 4, 200);
        ASSERT_TRUE(stbi_write_png((dir_ / (name + "0.png")).string().c_str(), 8, 8, 4, px.data(), 8 * 4));
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(name + ".ExportJson"));
    }

    // The monster layer on the play layer's current map, in the scene, resumed.
    GameEnemyList* createEnemies() {
        // Call useMaps() first if the layer should lay a map. The check is an EXPECT since ASSERT
        // works just in functions returning void.
        GameEnemyList* layer = GameEnemyList::createGameEnemyList();
        EXPECT_NE(layer, nullptr);
        scene_->addChild(layer, 6, 6);
        layer->setPause(false);
        return layer;
    }

    GameProps* createProps() {
        GameProps* layer = GameProps::createGameProps();
        EXPECT_NE(layer, nullptr);
        // Order 5 places the items below the monsters, which are added at 6, when a test creates
        // both.
        scene_->addChild(layer, 5, 5);
        layer->setPause(false);
        return layer;
    }

    // One frame as the run has it: the play layer scrolls, then the layers follow.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Read afresh for each frame, so a layer that ends the map stops the scroll from the
            // next frame on. With a step of -7, ten frames raise offset by 70.
            play_->offset -= static_cast<float>(play_->getMapDrivingForce());
            engine::Director::instance().mainLoop(1.0 / 60);
        }
    }

    // Keeps the layer's order and its duplicates, so a test can compare the ids with a map's list.
    static std::vector<int> tiles(const GameEnemyList* layer) {
        std::vector<int> out;
        for (const GameEnemy* e : layer->getEnemies()) out.push_back(e->getEnemyTileId());
        return out;
    }

    static std::vector<int> tiles(const GameProps* layer) {
        std::vector<int> out;
        for (const PropsSprite* p : layer->getProps()) out.push_back(p->getPropsTileId());
        return out;
    }

    engine::Scene* scene_ = nullptr;
    std::unique_ptr<MobPlayLayer> play_;
    fs::path dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
    int savedWeights_[12] = {};
    BuffTime savedBuff_;
};

} // namespace mobtest
