// inspect items: the item layer of a run read through the host.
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

// Runs against the real asset folder, with a fresh temp directory for the writable path and the
// settings database. The engine objects are process-wide singletons, so both SetUp and TearDown
// reset the director to keep one test's scene out of the next.
class ItemInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_items");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        AppDelegate::registerRunScreens();
    }
    void TearDown() override {
        // The scene goes first, then the store, then the directory, because the database file lies
        // inside that directory.
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        // With an error_code, remove_all reports a failure through ec instead of throwing, so a
        // leftover file cannot break the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
};

TEST_F(ItemInspectTest, LayerFieldsThenEachItem) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect items"), ElementsAre("error: nothing to inspect named items"));
    // Item map 1: tile 0 after 900, tile 6 after 600 more.
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    // Nothing is laid yet: propsX holds the distance at which entry 0 is due, and with no items
    // the answer ends after the six layer fields.
    EXPECT_THAT(host.execute("inspect items"),
                ElementsAre("field propsCount 0", "field propsX 900", "field propsIndex 0", "field isMore true",
                            "field mapLength 2", "field magnet false"));
    // Laid at 920 when the edge passed 900, now 60 frames of 7 points on.
    host.execute("frames 60");
    // The item's x follows the scroll: 920 - 60 * 7 = 500. Its 40 by 40 box is centred on it, so
    // the corner is (500 - 20, 160 - 20) = (480, 140).
    const std::vector<std::string> lines = host.execute("inspect items");
    // Six layer fields plus thirteen for one item. Stopping here on a shorter answer keeps begin()
    // + 6 in range.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 6, lines.end()),
                ElementsAre("field 0.tile 0", "field 0.type 0", "field 0.x 500", "field 0.y 160", "field 0.boxX 480",
                            "field 0.boxY 140", "field 0.boxWidth 40", "field 0.boxHeight 40", "field 0.present true",
                            "field 0.fly false", "field 0.magnet false", "field 0.attracted false",
                            "field 0.gameOver false"));
}

} // namespace
