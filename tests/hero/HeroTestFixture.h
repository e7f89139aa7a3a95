#pragma once

// A running scene with the bundled hero armatures and ground tiles, a flat
// ground map (or one written by the test), the fake play layer and the fake
// course containers; the hero is created on demand.

#include "app/Global.h"
#include "course/GameGround.h"
#include "course/tables/GroundLoad.h"
#include "course/tables/GroundTileLoad.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "hero/Pet.h"
#include "tests/hero/CourseFakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class HeroTestFixture : public ::testing::Test {
protected:
    // The top of the bundled flat tile (id 1).
    static constexpr float kGroundTop = 80;

    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        play_.reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Global* g = Global::getInstance();
        g->ScreenSize = {800, 480};
        g->setGameMode(Adventure);
        // Picks the ground picture "ground01.png": 128 points wide once scaled.
        g->setBackGroundId(2);
        g->setHeroImageID(HeroImage1);
        g->setHeroMountsID(MountNone);
        g->setMountsLevel(1);
        for (int& slot : g->propSlot) slot = -1;
        for (float& c : g->missionCount) c = 0;
        for (int& pet : g->petSlot) pet = -1;
        g->pets.clear();
        dir_ = testsupport::freshTempDir("hero");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        auto& files = engine::FileUtils::instance();
        previousRoot_ = files.getAssetRoot();
        previousPaths_ = files.getSearchPaths();
        files.setAssetRoot(assets());
        files.setSearchPaths({dir_.string()});
        for (const char* a : {"xiaozhi", "chongci", "zuojitexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(assets() + "/" + a + ".ExportJson"));
        }
        GroundLoad::sharedDataRead()->clearJson();
        GroundTileLoad::sharedDataRead()->clearJson();
        writeMap("{1,1,1,1,1,1,1,1}", "{0,128,128,128,128,128,128,128}");
    }

    void TearDown() override {
        Global* run = Global::getInstance();
        run->pets.clear();
        for (int& pet : run->petSlot) pet = -1;
        engine::Director::instance().reset();
        engine::ArmatureDataManager::instance().removeAll();
        engine::SettingsStore::instance().close();
        GroundLoad::sharedDataRead()->clearJson();
        GroundTileLoad::sharedDataRead()->clearJson();
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(previousPaths_);
        files.setAssetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
        Global* g = Global::getInstance();
        g->setHeroMountsID(MountNone);
        g->setHeroImageID(HeroImage1);
        for (int& slot : g->propSlot) slot = -1;
        engine::setLogQuiet(false);
    }

    // Registers more of the bundled armatures.
    static void loadArmatures(std::initializer_list<const char*> names) {
        for (const char* a : names) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(assets() + "/" + a + ".ExportJson"));
        }
    }

    static std::string assets() { return (std::filesystem::path(GAME_SOURCE_DIR) / "assets").string(); }

    // Map 1 with one variant: the tile list and the gap list.
    void writeMap(const std::string& tiles, const std::string& gaps) const {
        std::ofstream(dir_ / "ground_GroundMapTile.json", std::ios::binary)
            << "[{\"mapId\": 1, \"groundTileId\": \"" << tiles << "\", \"groundTileLength\": \"" << gaps
            << "\", \"groundDuiyingwu\": \"{1,1,1,1}\"}]";
    }

    // Loads the tables, picks the map and lays the ground.
    GameGround* layGround() {
        EXPECT_TRUE(GroundLoad::sharedDataRead()->loadJson());
        EXPECT_TRUE(GroundTileLoad::sharedDataRead()->loadJson());
        play_.updateMapData(0);
        GameGround* ground = GameGround::createGameGround();
        EXPECT_NE(ground, nullptr);
        if (!ground) return nullptr;
        scene_->addChild(ground, 0, 0);
        ground->setPause(false);
        return ground;
    }

    // The hero of a set, added to the scene and resumed.
    Hero* makeHero(int animSet = 0) {
        Hero* hero = Hero::createHero(animSet);
        EXPECT_NE(hero, nullptr);
        if (!hero) return nullptr;
        scene_->addChild(hero, 8, 8);
        hero->setHeroPause(false);
        return hero;
    }

    // A hero standing on the flat ground at x 250.
    Hero* heroOnGround() {
        layGround();
        Hero* hero = makeHero();
        if (!hero) return nullptr;
        // It starts running in the air, falls and lands.
        for (int i = 0; i < 120 && hero->getPositionY() != kGroundTop + 1; ++i) frame();
        EXPECT_EQ(hero->getCurrentState(), StateRun);
        EXPECT_FLOAT_EQ(hero->getPositionY(), kGroundTop + 1);
        return hero;
    }

    void frame(double dt = 1.0 / 60) {
        play_.scroll();
        engine::Director::instance().mainLoop(dt);
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    engine::Scene* scene_ = nullptr;
    FakeHeroPlayLayer play_;
    std::filesystem::path dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};
