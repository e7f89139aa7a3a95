// inspect obstacles: the sky-obstacle layer of a run read through the host.
#include "tools/runner/ScriptHost.h"

#include "app/AppDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempDir.h"
#include "tools/runner/EmptyApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;

class ObstacleInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_obstacles");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        AppDelegate::registerRunScreens();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
};

TEST_F(ObstacleInspectTest, LayerFieldsThenEachObstacle) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect obstacles"), ElementsAre("error: nothing to inspect named obstacles"));
    // Level 2: background set 2, first map's sky-obstacle map 1 (tile 0 after a gap of 1200).
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    EXPECT_THAT(host.execute("inspect obstacles"),
                ElementsAre("field obstacleCount 0", "field obstacleX 1200", "field obstacleIndex 0",
                            "field isMore true", "field mapLength 1", "field layerX 0"));
    // 7 points a frame: the right edge passes 1200 on frame 58.
    host.execute("frames 57");
    EXPECT_THAT(host.execute("inspect obstacles")[0], "field obstacleCount 0");
    host.execute("frames 1");
    EXPECT_THAT(host.execute("inspect obstacles"),
                ElementsAre("field obstacleCount 1", "field obstacleX 1200", "field obstacleIndex 0",
                            "field isMore false", "field mapLength 1", "field layerX -406", "field 0.tile 0",
                            "field 0.x 1230", "field 0.y 215", "field 0.boxX 1200", "field 0.boxY 200",
                            "field 0.boxWidth 60", "field 0.boxHeight 30", "field 0.state \"intact\""));
}

} // namespace
