/*
 * Supplies the googletest base for tests that act on the hub. SetUp builds the whole state behind
 * one won run on level 5, a test then calls enterHub, and the static helpers find widgets, touch
 * them and step time. The director, the profile, the stores and the logs are singletons that
 * outlive a test, so SetUp and TearDown both put the menu flags back. Time moves only through
 * frames, and the request and sound logs empty as they are read, so each check covers what
 * happened since the previous read.
 */
#pragma once

// The hub as a clear reaches it: the bundled assets, the real settings store
// in a temporary folder, the start-up animations loaded, a fixed seed, and the
// profile's flags of a won adventure run, so that the hub opens the chest
// lottery. Touches go through the touch dispatcher at widget centres.

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "online/HTTPManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace hubtest {

class HubTest : public ::testing::Test {
protected:
    // The order matters in places. The writable path and asset root are set before the store opens
    // and the animations load, and resetMenuState runs before setreturnformfailorwin(true),
    // because it would clear that flag again.
    void SetUp() override {
        engine::Director::instance().reset();
        dir_ = testsupport::freshTempDir("runui_hub");
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir_ / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setisMusic(true);
        profile->setYinXiao(true);
        for (const char* name : {"tongguanchoujiang", "pikaqiudaiji", "xingxingguangxiao", "shangsheng"}) {
            // The path is a bare file name, so it depends on the asset root set above. The ASSERT
            // ends SetUp at the first animation that fails to load.
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(name) + ".ExportJson"));
        }
        resetMenuState();
        profile->setreturnformfailorwin(true);
        HTTPManager::getInstance()->online = true;
        engine::Random::seed(7);
        Global* global = Global::getInstance();
        global->setLevelId(5);
        // The numbers describe a won run: a score of 1000 against a target of 800, and 10 counted
        // for a mission that asks for 10. Tests rely on them, for instance on 1000 / 200 = 5 coins
        // paid by the clear screen.
        global->setResultScore(1000);
        global->setTargetScore(800);
        global->setTargetDistance(600);
        global->setTargetType(MissionKillMonsters);
        global->setMissionResultValue(10);
        std::fill(std::begin(global->missionCount), std::end(global->missionCount), 0.0f);
        global->missionCount[MissionKillMonsters] = 10;
        // Drops the requests logged so far, so that the first call of sent() in a test counts the
        // test's own.
        engine::HttpClient::instance().takeSentLog();
    }

    // The director is reset first, and the store is closed before its folder is deleted. The
    // error_code overload keeps a failed deletion from throwing out of the teardown.
    void TearDown() override {
        engine::Director::instance().reset();
        resetMenuState();
        HTTPManager::getInstance()->online = true;
        engine::AudioEngine::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Shared by SetUp and TearDown, so a test that fails halfway leaves none of these flags or pet
    // trials to the next one. A profile field that a hub test changes and that is not listed here
    // keeps its value.
    static void resetMenuState() {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->firstTitleOfLaunch = false;
        profile->setreturnformfailorwin(false);
        profile->showTeachFinish = false;
        profile->matchMode = false;
        profile->quitFromPause = false;
        profile->teachGuide = false;
        profile->levelExceed = 0;
        profile->chapter = 0;
        std::fill(std::begin(profile->petTrial), std::end(profile->petTrial), 0);
    }

    // The hub scene, running, after its first frame.
    static StartSceneNEW* enterHub() {
        // The checks here are EXPECT, since ASSERT cannot be used in a function that returns a
        // value. A caller that needs the scene must test the pointer itself.
        StartSceneNEW* hub = StartSceneNEW::CreatScene();
        EXPECT_NE(hub, nullptr);
        engine::Director& director = engine::Director::instance();
        // A test may enter the hub several times. The first entry starts the director, and later
        // ones replace the running scene.
        if (director.getRunningScene()) {
            director.replaceScene(hub);
        } else {
            director.runWithScene(hub);
        }
        frames(1);
        return hub;
    }

    static engine::Node* hub() { return engine::Director::instance().getRunningScene(); }

    // One step is 1/60 s, so 15 frames make 0.25 s and 30 make 0.5 s. The timing checks in the
    // tests are counted this way.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 at) {
        engine::Director::instance().getTouchDispatcher().dispatch(phase, at);
    }
    // No frame runs between the two phases, so both land at the same point of an unchanged scene.
    static void tap(engine::Vec2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }
    // A null root stands for the running scene. The result is null when there is no scene or no
    // widget of that name.
    static engine::ui::Widget* widget(const std::string& name, engine::Node* root = nullptr) {
        if (!root) root = hub();
        return root ? engine::ui::UiHelper::findWidgetByName(root, name) : nullptr;
    }
    // Converts the middle of the node's own box to world space, so the point follows where the
    // node stands now, even in the middle of a slide. The node must not be null.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A missing widget fails the test, but ASSERT only leaves this helper and the test body goes
    // on.
    static void tapWidget(const std::string& name, engine::Node* root = nullptr) {
        engine::ui::Widget* w = widget(name, root);
        ASSERT_NE(w, nullptr) << name;
        tap(centreOf(w));
    }
    static std::string text(const std::string& name, engine::Node* root = nullptr) {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(name, root));
        return label ? label->getString() : "<none>";
    }
    static bool shows(engine::Node* node) { return node && node->isVisible(); }

    // The requests sent since the last call whose URL holds that path.
    static int sent(const std::string& path) {
        // Takes the whole log, not just the matching lines. A second call for another path no
        // longer sees these requests; they remain in sentLog_ until the next call.
        sentLog_ = engine::HttpClient::instance().takeSentLog();
        return static_cast<int>(std::count_if(sentLog_.begin(), sentLog_.end(),
                                              [&](const std::string& line) { return line.find(path) != std::string::npos; }));
    }
    static std::vector<std::string> sounds() { return engine::AudioEngine::instance().takeCallLog(); }

    std::filesystem::path dir_;
    static inline std::vector<std::string> sentLog_;
};

} // namespace hubtest
