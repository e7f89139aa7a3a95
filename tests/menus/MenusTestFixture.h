#pragma once

// The menus on the real hub: the bundled sample assets, the settings store in
// a fresh temporary folder, the loopback server as game and configuration
// server, a fixed clock and seed, the menu animations loaded, and helpers to
// tap widgets through the touch dispatcher and to step fixed frames.

#include "app/GameSound.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/DesktopJavaBridge.h"
#include "engine/platform/JavaBridge.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/UiHelper.h"
#include "engine/ui/Widget.h"
#include "menus/MenuHooks.h"
#include "online/HTTPManager.h"
#include "online/ServerConfig.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace menustest {

class MenusTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        engine::setLogQuiet(true);
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("menus");
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        files.setSearchPaths({});
        files.setWritablePath(dir_.string());
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        engine::Clock::setFixed(1700000000);
        engine::Random::seed(7);
        engine::AudioEngine::instance().reset();
        engine::JavaBridge::desktop().reset();
        for (const char* a : {"daditudonghua", "dadituxuanguantexiao", "bangzhuanniu", "pikaqiudaiji", "CoinAn"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }

        server_.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
        ServerConfig& config = ServerConfig::getInstance();
        config.resetToDefaults();
        ASSERT_TRUE(config.setServer(ServerConfig::Game, "127.0.0.1", server_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Configuration, "127.0.0.1", server_.port()));
        HTTPManager::getInstance()->online = true;
        engine::HttpClient::instance().takeSentLog();

        GamedataUI* g = profile();
        g->hubScene = nullptr;
        g->firstTitleOfLaunch = false;
        g->matchMode = false;
        g->quitFromPause = false;
        g->showTeachFinish = false;
        g->teachGuide = false;
        g->showMapRecommend = false;
        g->newRecommend = false;
        g->setisfail(false);
        g->setreturnformfailorwin(false);
        g->returnScreen = 0;
        g->screenContext = 0;
        g->shownCoins = 0;
        g->shownDiamonds = 0;
        g->vipDaysLeft = 0;
        g->vipGot = 0;
        g->upLevelUrl.clear();
        g->setYinXiao(true);
        Global::getInstance()->setLevelId(2);
        MenuHooks::reset();
    }

    void TearDown() override {
        MenuHooks::reset();
        engine::Director::instance().reset();
        engine::HttpClient::instance().shutdown();
        engine::MainQueue::instance().drain();
        engine::ArmatureDataManager::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::instance().reset();
        engine::JavaBridge::desktop().reset();
        profile()->teachGuide = false;
        engine::SettingsStore::instance().close();
        engine::Clock::useSystem();
        server_.stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static GamedataUI* profile() { return GamedataUI::getInstance(); }

    // The hub as the director's scene, its first view by the navigation
    // flags: the level map after a fail, the chest lottery (tag 10, no bar
    // and no buttons) after a clear.
    static StartSceneNEW* runHub(bool onLevelMap) {
        profile()->setreturnformfailorwin(!onLevelMap);
        StartSceneNEW* hub = StartSceneNEW::CreatScene();
        EXPECT_NE(hub, nullptr);
        engine::Director::instance().runWithScene(hub);
        frames(1);
        return hub;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kDt);
    }

    static engine::Node* find(const std::string& name) {
        return engine::ui::UiHelper::findWidgetByName(engine::Director::instance().getRunningScene(), name);
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    static void touch(engine::TouchPhase phase, engine::Vec2 p) {
        engine::Director::instance().getTouchDispatcher().dispatch(phase, p);
    }

    // Began and ended at the centre of a node, as the host taps.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 p = centreOf(node);
        touch(engine::TouchPhase::Began, p);
        touch(engine::TouchPhase::Ended, p);
    }

    // The first visible node of that name in the running scene, tapped.
    static void tap(const std::string& name) {
        engine::Node* node = visibleNamed(engine::Director::instance().getRunningScene(), name);
        ASSERT_NE(node, nullptr) << name;
        tap(node);
    }

    // The last visible node of that name in drawing order, as the host picks it.
    static engine::Node* visibleNamed(engine::Node* root, const std::string& name) {
        if (!root || !root->isVisible()) return nullptr;
        engine::Node* found = nullptr;
        if (root->getName() == name) found = root;
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* n = visibleNamed(child, name)) found = n;
        }
        return found;
    }

    static std::vector<std::string> sounds() { return engine::AudioEngine::instance().takeCallLog(); }
    static std::vector<std::string> requests() { return engine::HttpClient::instance().takeSentLog(); }

    std::filesystem::path dir_;
    testsupport::LoopbackServer server_;
};

} // namespace menustest
