#pragma once

#include "app/Global.h"
#include "course/CoursePlayLayer.h"
#include "course/GameGround.h"
#include "course/GroundSprite.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Stands in for the run's play layer: it scrolls by a fixed step per frame
// and chooses maps the way the play layer does, taking each map's first
// variant so that the course is fixed.
class FakePlayLayer : public CoursePlayLayer {
public:
    int step = -7;
    float offset = 0;
    GroundData* mapData = nullptr;
    GroundData* rewardData = nullptr;
    bool rewardLevel = false;
    bool mapEnd = false;
    bool ladder = false;
    std::vector<int> levelMaps;
    std::vector<int> updateCalls;
    std::vector<int> rewardCalls;
    int loadOuts = 0;

    int getMapDrivingForce() const override { return mapEnd ? 0 : step; }
    float getMapOffsetX() const override { return offset; }
    GroundData* getMapData() const override { return mapData; }
    GroundData* getMapRewardLevelData() const override { return rewardData; }
    bool getRewardLevel() const override { return rewardLevel; }
    bool getCrazyBlasting() const override { return false; }
    bool updateMapData(int n) override {
        updateCalls.push_back(n);
        if (Global::getInstance()->getGameMode() == Match) return take(n, mapData);
        if (n < 0 || static_cast<size_t>(n) >= levelMaps.size()) {
            setMapEnd(true);
            return false;
        }
        take(levelMaps[static_cast<size_t>(n)], mapData);
        return true;
    }
    void setMapEnd(bool end) override { mapEnd = end; }
    bool initRewardLevelData(int mapId) override {
        rewardCalls.push_back(mapId);
        return take(mapId, rewardData);
    }
    void loadOutRewardLevel() override {
        ++loadOuts;
        rewardLevel = false;
    }
    bool getHeroIsBuff(int kind) const override { return kind == 4 && ladder; }

    static bool take(int mapId, GroundData*& out) {
        for (GroundBase* record : GroundLoad::sharedDataRead()->getDataVector()) {
            if (record->mapId == mapId) {
                out = record->groundDataVector.front();
                return true;
            }
        }
        return false;
    }
};

// A running scene, the bundled ground tiles and pictures, and ground maps
// written for the test (its folder is searched before the bundled assets).
class GroundTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Global::getInstance()->ScreenSize = {800, 480};
        Global::getInstance()->setGameMode(Adventure);
        Global::getInstance()->setBackGroundId(2);
        dir_ = testsupport::freshTempDir("ground");
        auto& files = engine::FileUtils::instance();
        previousRoot_ = files.getAssetRoot();
        previousPaths_ = files.getSearchPaths();
        files.setAssetRoot((std::filesystem::path(GAME_SOURCE_DIR) / "assets").string());
        files.setSearchPaths({dir_.string()});
        GroundLoad::sharedDataRead()->clearJson();
        GroundTileLoad::sharedDataRead()->clearJson();
    }
    void TearDown() override {
        play_.reset();
        engine::Director::instance().reset();
        GroundLoad::sharedDataRead()->clearJson();
        GroundTileLoad::sharedDataRead()->clearJson();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(previousPaths_);
        files.setAssetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
        Global::getInstance()->setGameMode(Adventure);
        engine::setLogQuiet(false);
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    // Ground maps as (id, tiles, gaps); each gets one variant.
    void writeMaps(const std::vector<std::tuple<int, std::string, std::string>>& maps) const {
        std::string s = "[";
        for (const auto& [id, tiles, gaps] : maps) {
            if (s.size() > 1) s += ",";
            s += "{\"mapId\": " + std::to_string(id) + ", \"groundTileId\": \"" + tiles +
                 "\", \"groundTileLength\": \"" + gaps + "\", \"groundDuiyingwu\": \"{1,1,1,1}\"}";
        }
        write("ground_GroundMapTile.json", s + "]");
    }
    // Loads the tables and a play layer on the level's first map (adventure)
    // or on map 23 and bonus map 62 (competition).
    FakePlayLayer& startRun(std::vector<int> levelMaps = {}) {
        EXPECT_TRUE(GroundLoad::sharedDataRead()->loadJson());
        EXPECT_TRUE(GroundTileLoad::sharedDataRead()->loadJson());
        play_ = std::make_unique<FakePlayLayer>();
        play_->levelMaps = std::move(levelMaps);
        if (Global::getInstance()->getGameMode() == Match) {
            play_->updateMapData(23);
            play_->initRewardLevelData(62);
        } else {
            play_->updateMapData(0);
        }
        play_->updateCalls.clear();
        play_->rewardCalls.clear();
        return *play_;
    }
    GameGround* createGround() {
        GameGround* ground = GameGround::createGameGround();
        scene_->addChild(ground, 0, 0);
        ground->setPause(false);
        return ground;
    }
    // One frame as the run has it: the play layer scrolls, then the ground follows.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            play_->offset -= static_cast<float>(play_->getMapDrivingForce());
            engine::Director::instance().mainLoop(1.0 / 60);
        }
    }
    // The left edges of the laid segments, in lay order.
    static std::vector<float> leftEdges(const GameGround* ground) {
        std::vector<float> out;
        for (const GroundSprite* s : ground->getGroundSprites()) out.push_back(s->getSpriteGroundBlockBox().minX());
        return out;
    }

    engine::Scene* scene_ = nullptr;
    std::unique_ptr<FakePlayLayer> play_;
    std::filesystem::path dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};
