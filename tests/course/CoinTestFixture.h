/*
 * Builds a small world for coin tests in a temporary directory and tears it down again. SetUp()
 * writes armature files, a picture and the two coin tables there, points the asset search at it
 * and loads the tables through their loaders. Coins learn about the run by asking CoinPlayLayer,
 * whose public fields a test sets directly. The usual order is useMap(), createLayer(), then
 * frames() or take(). The director, the caches, the tables and Global are shared by the whole
 * process, so both ends of a test reset them.
 */
#pragma once

// A running scene, a play layer the test scrolls by hand with the hero's
// boxes, state and power-ups, and coin tables with armatures written for the
// test: coin boxes 40x40 ("coin_gold" 20x20), the wings and the burst.

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/CoinSprite.h"
#include "course/CoursePlayLayer.h"
#include "course/GameCoin.h"
#include "course/tables/CoinLoad.h"
#include "course/tables/CoinTileLoad.h"
#include "course/tables/GroundData.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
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

namespace cointest {

namespace fs = std::filesystem;

// Far from every coin, but a box: the hero is there and takes nothing.
inline constexpr engine::Rect kHeroAway{-5000, -5000, 40, 80};

// Stands in for the run: the overrides answer from plain fields, so a test changes a field and the
// coin code sees it at its next call. Calls that would change the map do nothing here.
class CoinPlayLayer : public CoursePlayLayer {
public:
    // frames() subtracts this from offset, so a negative value scrolls the run forward: -8 adds 8
    // to the offset and shifts the coins 8 points left each frame.
    int step = 0;
    float offset = 0;
    // Holds the reference to the current map data; getMapData() hands out the bare pointer, and
    // useMap() lets the old data go when it puts in new.
    engine::RefPtr<GroundData> mapData;
    engine::RefPtr<GroundData> rewardData;
    bool rewardLevel = false;
    bool crazyBlasting = false;
    bool buffs[8] = {};
    int heroState = 0;
    // The centre, (120, 60), is the point the magnet pulls coins towards.
    engine::Rect heroBox{100, 40, 40, 40};
    // Separate from heroBox: this box decides which coins are taken. It starts far away so that
    // frames can pass without a pick-up.
    engine::Rect coinBox = kHeroAway;
    int coinScore = 0;
    bool gameMagnet = false;
    bool gameHMB = false;
    bool gamePause = false;
    int failShowViews = 0;

    int getMapDrivingForce() const override { return step; }
    float getMapOffsetX() const override { return offset; }
    GroundData* getMapData() const override { return mapData.get(); }
    GroundData* getMapRewardLevelData() const override { return rewardData.get(); }
    bool getRewardLevel() const override { return rewardLevel; }
    bool getCrazyBlasting() const override { return crazyBlasting; }
    // Answers false and touches nothing, so the map stays the one chosen by useMap().
    bool updateMapData(int /*n*/) override { return false; }
    void setMapEnd(bool /*end*/) override {}
    bool initRewardLevelData(int /*mapId*/) override { return false; }
    void loadOutRewardLevel() override {}
    // The range is checked before the index, so a kind outside 0 to 7 reads as switched off and
    // not as memory past the array.
    bool getHeroIsBuff(int kind) const override { return kind >= 0 && kind < 8 && buffs[kind]; }
    bool getIsGameMagnet() const override { return gameMagnet; }
    bool getGamePause() const override { return gamePause; }
    int getHeroState() const override { return heroState; }
    engine::Rect getHeroBlockBox() const override { return heroBox; }
    bool getIsGameHMB() const override { return gameHMB; }
    int getCoinScore() const override { return coinScore; }
    void setCoinScore(int score) override { coinScore = score; }
    engine::Rect getHeroCoinBox() const override { return coinBox; }
    void gameFailShowView() override { ++failShowViews; }

    static engine::RefPtr<GroundData> variant(int groundMapId, int coinMapId) {
        engine::RefPtr<GroundData> data(new GroundData());
        // The RefPtr has taken a reference of its own, so the one that came with new is given up
        // here; otherwise the data would outlive every RefPtr to it.
        data->release();
        data->mapId = groundMapId;
        data->coinMapId = coinMapId;
        // These three stay at -1 so that the coin map is the only content the variant names.
        data->obstacleMapId = -1;
        data->propsMapId = -1;
        data->monsterMapId = -1;
        return data;
    }
    // Affects the next createLayer(); -1 gives a layer without coins of its own, for tests that
    // add them by hand.
    void useMap(int coinMapId) { mapData = variant(1, coinMapId); }
};

// Tiles: type = id; score 10 but 5 (30), 6 (40) and 12 (50); all stand 40 up.
// The gold touch turns a coin into 5, the coin pet into 6; 11's targets do not
// exist. 5 is "coin_gold" and 6 "coin_pet"; 9 names an armature without bone
// "block", 10 one that is not loaded.
inline std::string coinTiles() {
    // The rows are built in code so that the type always equals the id and a test can expect a
    // type by naming a tile.
    std::string rows;
    // effect is the tile a coin becomes under the gold touch, hmb the one it becomes under the
    // coin pet. The comma goes in before each row but the first, which keeps the JSON valid.
    auto row = [&rows](int id, const char* file, int score, int effect, int hmb) {
        if (!rows.empty()) rows += ",";
        rows += "{\"coinTileId\": " + std::to_string(id) + ", \"coinTileIcon\": \"spin\", \"coinFile\": \"" + file +
                "\", \"coinTileType\": " + std::to_string(id) + ", \"coinTileHeight\": 40, \"coinTileScore\": " +
                std::to_string(score) + ", \"coinTileEffect\": " + std::to_string(effect) +
                ", \"HMBEffect\": " + std::to_string(hmb) + "}";
    };
    // The ids run from 0 to 7 and go on at 9, so tile 8 has no row, just as 99 has none.
    for (int id = 0; id <= 7; ++id) {
        const char* file = id == 5 ? "coin_gold" : id == 6 ? "coin_pet" : "coin_a";
        row(id, file, id == 5 ? 30 : id == 6 ? 40 : 10, 5, 6);
    }
    row(9, "nobone", 10, 5, 6);
    row(10, "ghost", 10, 5, 6);
    // 77 and 78 have no rows, so this coin keeps its tile under either effect and its score stays
    // 10.
    row(11, "coin_a", 10, 77, 78);
    row(12, "coin_a", 50, 5, 6);
    return "[" + rows + "]";
}

// 1: two groups {3,2} then single coins, six on the first screen; 2: no
// groups, three coins on the screen; 3: runs past the screen, one group of
// two; 4: a tile without a record first; 5: a tile list shorter than the gap
// list; 6: three groups named but two sizes; 7: a bonus-stage map whose coins
// past the screen have gaps of 0; 8: a group of one coin; 9: a gap list
// shorter than the tile list.
inline const char* const kCoinMaps =
    "[{\"mapId\": 1, \"coinTileId\": \"{0,0,0,1,1,1,1}\", \"coinTileLength\": \"{100,100,100,100,100,100,2000}\","
    " \"coinBonus\": 2, \"coinBonusSize\": \"{3,2}\"},"
    " {\"mapId\": 2, \"coinTileId\": \"{0,0,0}\", \"coinTileLength\": \"{100,100,100}\", \"coinBonus\": 0,"
    " \"coinBonusSize\": \"{3}\"},"
    " {\"mapId\": 3, \"coinTileId\": \"{0,1,2}\", \"coinTileLength\": \"{700,200,300}\", \"coinBonus\": 1,"
    " \"coinBonusSize\": \"{2}\"},"
    " {\"mapId\": 4, \"coinTileId\": \"{99,0}\", \"coinTileLength\": \"{100,100}\", \"coinBonus\": 0,"
    " \"coinBonusSize\": \"{0}\"},"
    " {\"mapId\": 5, \"coinTileId\": \"{0,0}\", \"coinTileLength\": \"{100,100,100}\", \"coinBonus\": 0,"
    " \"coinBonusSize\": \"{0}\"},"
    " {\"mapId\": 6, \"coinTileId\": \"{0,0,0,0,0}\", \"coinTileLength\": \"{100,100,100,100,100}\", \"coinBonus\": 3,"
    " \"coinBonusSize\": \"{1,2}\"},"
    " {\"mapId\": 7, \"coinTileId\": \"{0,1,2,3,4,7}\", \"coinTileLength\": \"{300,0,0,700,0,0}\", \"coinBonus\": 0,"
    " \"coinBonusSize\": \"{0}\"},"
    " {\"mapId\": 8, \"coinTileId\": \"{0,0}\", \"coinTileLength\": \"{100,100}\", \"coinBonus\": 1,"
    " \"coinBonusSize\": \"{1}\"},"
    " {\"mapId\": 9, \"coinTileId\": \"{0,0,0}\", \"coinTileLength\": \"{100,100}\", \"coinBonus\": 0,"
    " \"coinBonusSize\": \"{0}\"}]";

// A test gets a running scene, loaded tables and a play layer on map -1; it chooses its own map
// before it creates a coin layer.
class CoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Global* global = Global::getInstance();
        // Positions in the tests depend on this width: 0.8 of 800 puts the limit for re-dressing
        // and the magnet at 640.
        global->ScreenSize = {800, 480};
        global->gameGround = nullptr;
        global->gameCoin = nullptr;
        global->setHeroImageID(HeroImage1);
        global->setHeroMountsID(MountNone);
        for (float& c : global->missionCount) c = 0;
        // A fixed seed makes any random choice come out the same on each run.
        engine::Random::seed(3);
        dir_ = testsupport::freshTempDir("coins");
        auto& files = engine::FileUtils::instance();
        // Root and search paths are saved before they are replaced, because FileUtils is shared
        // and TearDown() has to put them back.
        previousRoot_ = files.getAssetRoot();
        previousPaths_ = files.getSearchPaths();
        files.setSearchPaths({dir_.string()});
        files.setAssetRoot(dir_.string());
        files.setWritablePath(dir_.string());
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        GamedataUI::getInstance()->setYinXiao(true);
        engine::AudioEngine::instance().reset();
        armature("coin_a", {{"spin", 30, true}}, "[-20, -20, 40, 40]");
        // Half the size of the other coins' box, so a test can tell whether a coin re-dressed as
        // tile 5 kept its first hit box.
        armature("coin_gold", {{"spin", 30, true}}, "[-10, -10, 20, 20]");
        armature("coin_pet", {{"spin", 30, true}}, "[-20, -20, 40, 40]");
        // The bone is called "body" here and not "block", which makes tile 9 impossible to create.
        armature("nobone", {{"spin", 30, true}}, "[-20, -20, 40, 40]", "body");
        armature("jinbichibang", {{"chibangdonghua", 30, true}}, "[-4, 0, 8, 8]", "b");
        armature("chupengdaoju", {{"chupengdaoju", 12, false}}, "[-4, 0, 8, 8]", "b");
        // Four bytes for each of the 60 x 24 pixels, 5760 in all; the last argument of the write
        // is the length of one row, 240 bytes.
        std::vector<uint8_t> px(60 * 24 * 4, 200);
        ASSERT_TRUE(stbi_write_png((dir_ / "addScoreNum.png").string().c_str(), 60, 24, 4, px.data(), 60 * 4));
        write("coinTile_Coin.json", coinTiles());
        write("coin_CoinMapTile.json", kCoinMaps);
        // The tables are singletons and may still hold rows from an earlier test, so they are
        // emptied before loading. The two JSON files must be written by now.
        clearTables();
        ASSERT_TRUE(CoinLoad::sharedDataRead()->loadJson());
        ASSERT_TRUE(CoinTileLoad::sharedDataRead()->loadJson());
        play_ = std::make_unique<CoinPlayLayer>();
        play_->useMap(-1);
    }

    void TearDown() override {
        // The scene goes first, since the coin layer and its coins read from play_, which is
        // destroyed right after.
        engine::Director::instance().reset();
        play_.reset();
        clearTables();
        Global* global = Global::getInstance();
        global->setHeroImageID(HeroImage1);
        global->setHeroMountsID(MountNone);
        // The three caches are emptied because the next test registers the same names again from
        // files of its own.
        engine::ArmatureDataManager::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::instance().reset();
        // Closed before the directory is deleted, as the database file lies in it.
        engine::SettingsStore::instance().close();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(previousPaths_);
        files.setAssetRoot(previousRoot_);
        // With an error code remove_all() reports a failure without throwing, so a leftover file
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::setLogQuiet(false);
    }

    static void clearTables() {
        CoinLoad::sharedDataRead()->clearJson();
        CoinTileLoad::sharedDataRead()->clearJson();
    }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when write() returns and can be read at once. Binary mode keeps the line ends
        // as given.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // frames is counted at the armature's rate of 60 a second: 30 frames last half a second, and
    // the 12 of the burst 0.2 s.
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
        // The bone's display and the key in the plist must be this same name, or the bone would
        // find no picture.
        const std::string frame = name + "_b.png";
        write(name + ".ExportJson", "{\"name\":\"" + name + "\",\"frameRate\":60,\"movements\":[" + m +
                                        "],\"bones\":[{\"name\":\"" + bone + "\",\"display\":\"" + frame +
                                        "\",\"box\":" + box + "}]}");
        // The plist describes one frame of 8x8, which is the whole of the picture written below.
        write(name + "0.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n"
              "<dict>\n<key>" + frame + "</key>\n<dict>\n<key>frame</key><string>{{0,0},{8,8}}</string>\n"
              "</dict>\n</dict>\n<key>metadata</key>\n<dict>\n<key>textureFileName</key>"
              "<string>" + name + "0.png</string>\n</dict>\n</dict>\n</plist>\n");
        std::vector<uint8_t> px(8 * 8 * 4, 200);
        ASSERT_TRUE(stbi_write_png((dir_ / (name + "0.png")).string().c_str(), 8, 8, 4, px.data(), 8 * 4));
        // Comes last, because all three files must exist by then; the call names just the first,
        // and the others share its base name.
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(name + ".ExportJson"));
    }

    // The coin layer on the play layer's current map, in the scene, resumed.
    GameCoin* createLayer() {
        // Uses the map the play layer holds now. The scene keeps the layer alive, so the returned
        // pointer is good until the layer is removed or the scene goes.
        GameCoin* layer = GameCoin::createGameCoin();
        EXPECT_NE(layer, nullptr);
        scene_->addChild(layer, 4, 4);
        layer->setPause(false);
        return layer;
    }

    // One frame as the run has it: the play layer scrolls, then the layers follow.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The offset changes before the loop runs, so the coins already see this frame's
            // value. With a step of -10 it goes 0, 10, 20.
            play_->offset -= static_cast<float>(play_->getMapDrivingForce());
            // A fixed 1/60 s, whatever the real time, so tests can turn seconds into frames: 18
            // frames are 0.3 s.
            engine::Director::instance().mainLoop(1.0 / 60);
        }
    }

    // The hero's coin box meets this coin alone for one frame.
    void take(CoinSprite* coin) {
        // (100, 300) is well above the row at height 60 where the maps lay these coins, and the
        // box reaches 10 points to each side of it. Coins taken earlier lie there too, but a
        // hidden coin is not taken again.
        coin->setPosition(100, 300);
        play_->coinBox = {90, 290, 20, 20};
        frames(1);
        // Put away again, otherwise later frames would take any coin that came through this spot.
        play_->coinBox = kHeroAway;
    }

    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        // Taking the log also empties it, so a call whose result is ignored serves to drop the
        // sounds made so far.
        for (const std::string& line : engine::AudioEngine::instance().takeCallLog()) {
            // The prefix "sound playEffect " is 17 characters long, so the name starts at 17 and
            // runs to the next space. If no space follows, the count becomes huge and substr()
            // takes the rest of the line.
            if (line.rfind("sound playEffect ", 0) == 0) out.push_back(line.substr(17, line.find(' ', 17) - 17));
        }
        return out;
    }

    // A plain pointer to the scene the director runs; it is no longer valid once TearDown() has
    // reset the director.
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<CoinPlayLayer> play_;
    fs::path dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};

} // namespace cointest
