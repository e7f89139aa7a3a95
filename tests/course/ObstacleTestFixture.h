/*
 * Gives obstacle tests a world with known sizes: SetUp writes pictures, smoke and two obstacle
 * tables to a temp folder, registers and loads them, and makes a play layer. A test calls useMap,
 * then createLayer, then frames, which moves offset and lets the director update the layer.
 * Lookups try the temp folder first and fall back on the bundled assets, so a name written here
 * wins over one there. The background id in Global, the loaders and the caches are shared by the
 * process and are reset in TearDown.
 */
#pragma once

// A running scene, a play layer that scrolls by a fixed step, and sky-obstacle
// tables, pictures of fixed sizes and the smoke animation written for the test
// (its folder is searched before the bundled assets, which give the ground).

#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameObstacle.h"
#include "course/ObstacleSprite.h"
#include "course/tables/GroundData.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "course/tables/ObstacleLoad.h"
#include "course/tables/ObstacleTileLoad.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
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

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace obstacletest {

namespace fs = std::filesystem;

// The play layer as the course layers see it: the test moves the scroll
// position, the layers read it.
class ScrollingPlayLayer : public CoursePlayLayer {
public:
    // frames() subtracts this, so the default adds 8 to offset in a frame.
    int step = -8;
    float offset = 0;
    engine::RefPtr<GroundData> mapData;
    bool rewardLevel = false;
    bool crazyBlasting = false;
    bool mapEnd = false;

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
    // No buff is ever on in this fixture, whatever kind is asked for.
    bool getHeroIsBuff(int /*kind*/) const override { return false; }

    // A variant of ground map groundMapId laying that sky-obstacle map.
    void useMap(int obstacleMapId, int groundMapId = 1) {
        // The new object starts with a reference of its own; RefPtr adds one and release() takes
        // the first away, so mapData alone keeps the variant alive.
        mapData = engine::RefPtr<GroundData>(new GroundData());
        mapData->release();
        mapData->mapId = groundMapId;
        mapData->obstacleMapId = obstacleMapId;
        mapData->propsMapId = -1;
        mapData->monsterMapId = -1;
        mapData->coinMapId = -1;
    }
};

// Picture sizes: drawn at half size, so the boxes are 60x30, 80x40 and 100x50.
struct Picture {
    // The name written to the temp folder; width and height are those of the file, before halving.
    const char* file;
    int width;
    int height;
};
inline constexpr Picture kPictures[] = {{"SkyOb01.png", 120, 60}, {"SkyOb02.png", 160, 80}, {"SkyOb03.png", 200, 100}};

// Tile 0 stands 100 over the ground, tile 1 150, tile 2 200.
inline const char* const kTiles =
    "[{\"obstacleTileId\": 0, \"obstacleTileIcon\": \"SkyOb01.png\", \"obstacleTileType\": 0, \"obstacleTileHeight\": 100},"
    " {\"obstacleTileId\": 1, \"obstacleTileIcon\": \"SkyOb02.png\", \"obstacleTileType\": 0, \"obstacleTileHeight\": 150},"
    " {\"obstacleTileId\": 2, \"obstacleTileIcon\": \"SkyOb03.png\", \"obstacleTileType\": 0, \"obstacleTileHeight\": 200}]";

// Map 1 runs past the first screen; map 2 fits on it; map 3 is one obstacle;
// map 4 names a tile no record has.
inline const char* const kMaps =
    "[{\"mapId\": 1, \"obstacleTileId\": \"{0,1,2}\", \"obstacleTileLength\": \"{300,400,500}\"},"
    " {\"mapId\": 2, \"obstacleTileId\": \"{1,2}\", \"obstacleTileLength\": \"{100,200}\"},"
    " {\"mapId\": 3, \"obstacleTileId\": \"{2}\", \"obstacleTileLength\": \"{50}\"},"
    " {\"mapId\": 4, \"obstacleTileId\": \"{7,0}\", \"obstacleTileLength\": \"{100,100}\"}]";

class ObstacleTest : public ::testing::Test {
protected:
    // The folder and search path come first, then the files, then the loads that read them. ASSERT
    // failures in writePng() end that helper and not SetUp, but they are fatal, so GoogleTest
    // skips the test body and still calls TearDown.
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Global* global = Global::getInstance();
        global->ScreenSize = {800, 480};
        // Set 2 shows SkyOb01.png, one of the pictures written below; set 1 would want
        // SkyOb00.png, which is not among them.
        global->setBackGroundId(2);
        global->gameGround = nullptr;
        dir_ = testsupport::freshTempDir("obstacle");
        auto& files = engine::FileUtils::instance();
        previousRoot_ = files.getAssetRoot();
        previousPaths_ = files.getSearchPaths();
        files.setAssetRoot((fs::path(GAME_SOURCE_DIR) / "assets").string());
        files.setSearchPaths({dir_.string()});
        for (const Picture& p : kPictures) writePng(p.file, p.width, p.height);
        writeSmoke();
        write("obstacleTile_SkyOb.json", kTiles);
        // Lengths pair with tiles by position: map 1 adds up to 300 + 400 + 500 = 1200, past the
        // 800 wide screen, while map 2 comes to 300. Map 4 puts the unknown tile 7 ahead of the
        // valid tile 0, so a test sees what happens to the rest.
        write("obstacle_SkyObMapTile.json", kMaps);
        clearTables();
        ASSERT_TRUE(ObstacleLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(ObstacleTileLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo("yanwutexiao.ExportJson"));
        play_ = std::make_unique<ScrollingPlayLayer>();
    }

    void TearDown() override {
        engine::Director::instance().reset();
        play_.reset();
        clearTables();
        // Cached by name, so a later test writing other files under these names would otherwise
        // get the old ones.
        engine::ArmatureDataManager::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(previousPaths_);
        files.setAssetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        Global::getInstance()->setBackGroundId(0);
        engine::setLogQuiet(false);
    }

    static void clearTables() {
        ObstacleLoad::sharedDataRead()->clearJson();
        ObstacleTileLoad::sharedDataRead()->clearJson();
        // The ground tables are cleared too though SetUp does not load them, since the code under
        // test may have done so.
        GroundLoad::sharedDataRead()->clearJson();
        GroundTileLoad::sharedDataRead()->clearJson();
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    void writePng(const std::string& name, int w, int h) const {
        // Four bytes a pixel: SkyOb01.png at 120x60 takes 28800 bytes in rows of 480.
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
        ASSERT_TRUE(stbi_write_png((dir_ / name).string().c_str(), w, h, 4, px.data(), w * 4));
    }

    // "yanwutexiao" with its blow-up movement, 30 frames, played once.
    void writeSmoke() const {
        // The looping Animation1 comes first, so a test can tell that the blow-up was picked by
        // name. The display name yanwu_b.png has to match the frame key in the plist below.
        write("yanwutexiao.ExportJson",
              "{\"name\":\"yanwutexiao\",\"frameRate\":60,\"movements\":["
              "{\"name\":\"Animation1\",\"length\":30,\"loop\":true},"
              "{\"name\":\"zhangaibaopo\",\"length\":30,\"loop\":false}],"
              "\"bones\":[{\"name\":\"b\",\"display\":\"yanwu_b.png\",\"box\":[-4,0,8,8]}]}");
        write("yanwutexiao0.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
              "<dict>\n<key>yanwu_b.png</key>\n<dict>\n<key>frame</key><string>{{0,0},{8,8}}</string>\n"
              "</dict>\n</dict>\n<key>metadata</key>\n<dict>\n<key>textureFileName</key>"
              "<string>yanwutexiao0.png</string>\n</dict>\n</dict>\n</plist>\n");
        writePng("yanwutexiao0.png", 8, 8);
    }

    // The layer on the play layer's current map, in the scene, resumed.
    GameObstacle* createLayer() {
        // Call useMap() before this: SetUp leaves mapData null.
        GameObstacle* layer = GameObstacle::createGameObstacle();
        EXPECT_NE(layer, nullptr);
        scene_->addChild(layer, 1, 1);
        layer->setPause(false);
        return layer;
    }

    // One frame as the run has it: the play layer scrolls, then the layers follow.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The force is read again for each frame, so ending the map stops the scroll from the
            // next one on. frames(100) with the step of -8 brings offset from 0 to 800, one screen
            // width.
            play_->offset -= static_cast<float>(play_->getMapDrivingForce());
            engine::Director::instance().mainLoop(1.0 / 60);
        }
    }

    static std::vector<int> tiles(const GameObstacle* layer) {
        // Ids come in the layer's own order, repeats included.
        std::vector<int> out;
        for (const ObstacleSprite* o : layer->getObstacles()) out.push_back(o->getObstacleTileId());
        return out;
    }

    engine::Scene* scene_ = nullptr;
    std::unique_ptr<ScrollingPlayLayer> play_;
    fs::path dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};

} // namespace obstacletest
