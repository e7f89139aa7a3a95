// inspect monsters: the monster layer of a run read through the host.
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

// Sets up a run on the real assets with its own temp directory and settings file. A failed ASSERT
// in SetUp makes gtest skip the test body, but TearDown still runs and cleans up.
class MonsterInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_monsters");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        AppDelegate::registerRunScreens();
    }
    void TearDown() override {
        // Drops the scene before the settings store closes, and closes the store before its file
        // is deleted.
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
};

TEST_F(MonsterInspectTest, LayerFieldsThenEachMonster) {
    runner::ScriptHost host(app);
    // Before a run starts there is no monster layer to read.
    EXPECT_THAT(host.execute("inspect monsters"), ElementsAre("error: nothing to inspect named monsters"));
    // Level 2, first map: monster map 1 (tile 0 after 600, tile 1 after 500
    // more), 160 over ground 80 high. The first starts on the screen.
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    // The first monster is already laid, so enemyIndex points at entry 1 and enemyX is the running
    // sum 600 + 500 = 1100. Its x is the middle of the 48 wide box, 600 + 24 = 624, while y is the
    // box's bottom edge, 160 + 80 = 240.
    EXPECT_THAT(host.execute("inspect monsters"),
                ElementsAre("field enemyCount 1", "field enemyX 1100", "field enemyIndex 1", "field isMore true",
                            "field mapLength 2", "field frenzyWaves false", "field 0.tile 0", "field 0.type 0",
                            "field 0.x 624", "field 0.y 240", "field 0.boxX 600", "field 0.boxY 240",
                            "field 0.boxWidth 48", "field 0.boxHeight 48", "field 0.alive true",
                            "field 0.triggered false", "field 0.moveStop false", "field 0.warningDistance 0"));
    // 60 frames of 7 points: the second is laid at the right edge and the list is done.
    host.execute("frames 60");
    // Scrolling 60 * 7 = 420 points moves the first monster from 624 to 204.
    const std::vector<std::string> lines = host.execute("inspect monsters");
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[8], "field 0.x 204");
    EXPECT_EQ(lines[0], "field enemyCount 2");
    EXPECT_EQ(lines[3], "field isMore false");
    EXPECT_EQ(lines[18], "field 1.tile 1");
}

} // namespace
