// A host with the game's run screens registered, on a fresh save folder and
// the bundled assets: what the run, inspect and control tests start from.
#pragma once

#include "tools/runner/ScriptHost.h"

#include "app/AppDelegate.h"
#include "app/GamedataUI.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "tools/runner/EmptyApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class RunHostFixture : public ::testing::Test {
protected:
    explicit RunHostFixture(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        engine::Director::instance().reset();
        engine::Random::reset();
        // Nothing of an earlier test in the same process: its requests in flight or its log of them.
        engine::HttpClient::instance().shutdown();
        engine::HttpClient::instance().takeSentLog();
        dir = testsupport::freshTempDir(folder_);
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        AppDelegate::registerRunScreens();
        // A player who has met pets 0 to 5: their first meetings would stop
        // the recorded runs at the first spirit ball until a touch.
        for (int pet = 0; pet <= 5; ++pet) GamedataUI::getInstance()->setPetTeach(pet, true);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The value of one field in an inspect answer, or "" when it is missing.
    static std::string field(const runner::Answer& answer, const std::string& name) {
        const std::string prefix = "field " + name + " ";
        for (const std::string& line : answer) {
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        return "";
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;

private:
    std::string folder_;
};
