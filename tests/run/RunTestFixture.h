#pragma once

// A run as the game starts it: the bundled assets, the real settings store in
// a temporary folder, a fresh director with a fixed seed, the run's screens
// (HUD and target card) registered, and a way back to the menus that only
// counts. The level tables load once per process, like in the game.

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "runui/GameUiLayer.h"
#include "runui/LevelTargetLayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace runtest {

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("run");
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        // Sound on, so the run's sound calls show.
        GamedataUI::getInstance()->setisMusic(true);
        GamedataUI::getInstance()->setYinXiao(true);
        engine::Random::seed(7);
        menusReturns = 0;
        GameScene::RunScreens screens;
        screens.createHud = [] { return static_cast<engine::Node*>(GameUiLayer::create()); };
        screens.createTargetCard = [] { return static_cast<engine::Node*>(LevelTargetLayer::createLayer()); };
        screens.returnToMenus = [this](float) {
            ++menusReturns;
            engine::Director::instance().replaceScene(engine::Scene::create());
        };
        GameScene::setRunScreens(screens);
        Global* global = Global::getInstance();
        std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
        std::fill(std::begin(global->propSlot), std::end(global->propSlot), -1);
        GamedataUI::getInstance()->settotalbufftime(BuffTime{});
        GamedataUI::getInstance()->quitFromPause = false;
    }

    void TearDown() override {
        engine::Director::instance().reset();
        GameScene::setRunScreens({});
        engine::AudioEngine::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }

    static void touch(engine::TouchPhase phase, engine::Vec2 at = {400, 240}) {
        engine::Director::instance().getTouchDispatcher().dispatch(phase, at);
    }

    static void tap(engine::Vec2 at = {400, 240}) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }

    // A new run scene of that level and mode, running, still in its intro.
    static GameScene* enterRun(int level, GameMode mode) {
        Global::getInstance()->setLevelId(level);
        Global::getInstance()->setGameMode(mode);
        GameScene* scene = GameScene::create();
        EXPECT_NE(scene, nullptr);
        engine::Director& director = engine::Director::instance();
        if (director.getRunningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        return scene;
    }

    // Skips the intro with the skip button; an adventure run then waits under its card.
    static GameScene* startRun(int level, GameMode mode) {
        GameScene* scene = enterRun(level, mode);
        frames(1);
        tap();
        return scene;
    }

    // Dismisses the target card and runs the 0.5 s of its exit: the run is released.
    static void dismissCard() {
        tap();
        frames(30);
    }

    static GameLayer* play() { return Global::getInstance()->gameLayer; }

    // Without anyone at the controls the hero meets the first hole; the long
    // runs here take it out so that nothing but the course ends them.
    static void withoutHero() { play()->removeChildByTag(GameLayer::TagHero); }

    static std::vector<std::string> sounds() { return engine::AudioEngine::instance().takeCallLog(); }

    static int count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::filesystem::path dir_;
    int menusReturns = 0;
};

} // namespace runtest
