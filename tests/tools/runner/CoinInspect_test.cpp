// inspect coins: the coin layer of a run read through the host.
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
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Builds the engine state for a test by hand: a fresh temp folder for writable files, the source
// tree's assets and a settings store of its own, so no saved profile from outside the folder is
// read.
class CoinInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_coins");
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        // ASSERT in SetUp skips the test body when the store fails to open, but TearDown still
        // runs, so it has to cope with a half-built fixture.
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // Called statically because the application here is an EmptyApplication, not an
        // AppDelegate.
        AppDelegate::registerRunScreens();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // Closed before the folder is removed, since settings.db lies inside it.
        engine::SettingsStore::instance().close();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
};

TEST_F(CoinInspectTest, LayerFieldsThenEachCoin) {
    runner::ScriptHost host(app);
    // Before a run there is no coin layer, so the answer is one error line instead of fields.
    EXPECT_THAT(host.execute("inspect coins"), ElementsAre("error: nothing to inspect named coins"));
    // Level 2's first map lays coin map 1: gaps 220, 40, 40, 300, 40 fit on the
    // first screen (groups of three and two), the sixth waits at 1040.
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    const std::vector<std::string> fields = host.execute("inspect coins");
    // Guards the iterator range below: 16 layer lines plus 16 per coin, so begin() + 32 needs at
    // least one coin; two are demanded.
    ASSERT_GE(fields.size(), 16u + 2 * 16u);
    // Compares the layer's lines and coin 0 only. Its box is centred on the coin: x 240 less half
    // of width 40 gives boxX 220, the first gap.
    EXPECT_THAT(std::vector<std::string>(fields.begin(), fields.begin() + 16 + 16),
                ElementsAre("field coinCount 5", "field coinX 1040", "field coinIndex 5", "field isMore true",
                            "field mapLength 10", "field groupCount 2", "field groupIndex 1",
                            "field groupPosition 1", "field groupLast 1", "field rewardCoinX 0",
                            "field rewardLevelGroundCount 0", "field coinBoundingBonusId -1",
                            "field coinBonusSizeIndex1 -1", "field coinBonusCount 0", "field isCoinBonus false",
                            "field soundId 1", "field 0.tile 0", "field 0.x 240", "field 0.y 140",
                            "field 0.boxX 220", "field 0.boxY 120", "field 0.boxWidth 40", "field 0.boxHeight 40",
                            "field 0.group 0", "field 0.groupPosition 0", "field 0.groupLast 2",
                            "field 0.taken false", "field 0.magnet false", "field 0.fly false",
                            "field 0.midasTouch false", "field 0.hmb false", "field 0.gameOver false"));
    // The running hero's coin box meets the third coin.
    host.execute("frames 40");
    // Coin indices start at 0, so the third coin is field 2.
    const std::vector<std::string> later = host.execute("inspect coins");
    EXPECT_THAT(later, ::testing::Contains("field soundId 2"));
    EXPECT_THAT(later, ::testing::Contains("field 2.taken true"));
    EXPECT_THAT(host.execute("inspect play"), ::testing::Contains("field coinScore 10"));
}

} // namespace
