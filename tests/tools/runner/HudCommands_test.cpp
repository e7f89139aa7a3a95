// hold, release and inspect hud: a run driven through the host as a player
// would, with the run's screens as the application registers them.
#include "tools/runner/ScriptHost.h"

#include "app/AppDelegate.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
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

// Sets up a run with real assets but with settings in a temporary folder. The engine's singletons
// outlive a test, so SetUp resets them and TearDown resets the director and closes the store.
class HudCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        dir = testsupport::freshTempDir("runner_hud");
        // The writable path and asset root are in place before the application launches, so
        // nothing it loads or saves falls back to other folders.
        engine::FileUtils::instance().setWritablePath(dir.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::SettingsStore::instance().open((dir / "settings.db").string()));
        engine::AudioEngine::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // The empty application knows nothing of the game, so the run's screens are registered
        // separately.
        AppDelegate::registerRunScreens();
        Global::getInstance()->setHeroMountsID(MountNone);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // The settings database lies in the temporary folder, so it is closed before the folder is
        // deleted.
        engine::SettingsStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Returns the rest of the first line with that field name. The space that ends the prefix
    // keeps a short name from matching a longer one. A missing field gives an empty string, the
    // same as an empty value.
    static std::string field(const runner::Answer& answer, const std::string& name) {
        const std::string prefix = "field " + name + " ";
        for (const std::string& line : answer) {
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        return "";
    }

    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a chain of operator+ here.
    static std::string quoted(const std::string& text) {
        std::string s = "\"";
        s += text;
        s += '"';
        return s;
    }

    std::filesystem::path dir;
    runner::EmptyApplication app;
};

// A hold leaves the touch down, so the hero still crouches when inspected by a later command; the
// release ends it and the state goes from 5 back to 0.
TEST_F(HudCommandsTest, HoldAndReleaseTouchAWidgetsCentreAndNeedAName) {
    runner::ScriptHost host(app);
    host.runText("run 2 match\ntap Button_skip\n");
    EXPECT_THAT(host.runText("hold Button_down\n"), ElementsAre("ok hold Button_down at (90,70)"));
    EXPECT_EQ(field(host.execute("inspect hero"), "state"), "5");
    EXPECT_EQ(field(host.execute("inspect hero"), "crouch"), "true");
    EXPECT_THAT(host.runText("release Button_down\n"), ElementsAre("ok release Button_down at (90,70)"));
    EXPECT_EQ(field(host.execute("inspect hero"), "state"), "0");
    EXPECT_EQ(field(host.execute("inspect hero"), "crouch"), "false");
    // Exactly one name is accepted: none and two both give the same kind of error, while an
    // unknown name gets a different one.
    EXPECT_THAT(host.runText("hold\nrelease a b\nhold Button_nothing\n"),
                ElementsAre("error: hold needs a node name", "error: release needs a node name",
                            "error: no visible node named Button_nothing"));
}

// Walks through a pause that is continued and a second one that leaves the run, checking the HUD
// after each step.
TEST_F(HudCommandsTest, InspectHudFollowsACompetitionRunThroughItsPauseAndTheWayOut) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect hud"), ElementsAre("error: nothing to inspect named hud"));
    host.runText("run 2 match\ntap Button_skip\nframes 10\n");
    runner::Answer hud = host.execute("inspect hud");
    EXPECT_EQ(field(hud, "badgeMatch"), "true");
    EXPECT_EQ(field(hud, "badgeAdventure"), "false");
    EXPECT_EQ(field(hud, "distanceRemind"), "false");
    EXPECT_EQ(field(hud, "paused"), "false");
    // The HUD answers its labels as quoted text and the play state answers bare values, so the
    // latter are quoted before comparing.
    EXPECT_EQ(field(hud, "distance"), quoted(field(host.execute("inspect play"), "mapDistance")));
    EXPECT_EQ(field(hud, "score"), quoted(field(host.execute("inspect play"), "gameScore")));
    EXPECT_EQ(field(hud, "itemTip"), "-1");

    // Compares with the count just before the tap, so the check does not depend on how many jumps
    // came earlier.
    const int jumps = std::stoi(field(host.execute("inspect hero"), "jumpCount"));
    host.runText("tap Button_up\n");
    EXPECT_EQ(std::stoi(field(host.execute("inspect hero"), "jumpCount")), jumps + 1);
    host.runText("tap Button_pause\nframes 15\n");
    hud = host.execute("inspect hud");
    EXPECT_EQ(field(hud, "pauseDialog"), "true");
    EXPECT_EQ(field(hud, "paused"), "true");
    // The run is checked 3.9 s after the button, when the dialog is gone and the pause lifted.
    host.runText("tap Button_continue\nseconds 3.9\n");
    hud = host.execute("inspect hud");
    EXPECT_EQ(field(hud, "pauseDialog"), "false");
    EXPECT_EQ(field(hud, "paused"), "false");

    host.runText("tap Button_pause\nframes 15\ntap Button_home\nframes 30\n");
    EXPECT_EQ(field(host.execute("inspect hud"), "exitDialog"), "true");
    // The profile already records the exit while the dialog is still asking, before OK is tapped.
    EXPECT_EQ(field(host.execute("inspect profile"), "quitFromPause"), "true");
    EXPECT_THAT(host.runText("tap Button_OK\nscene\n"),
                ElementsAre(::testing::StartsWith("ok tap Button_OK at "), "scene LoadingScene"));
}

// The card keeps the run paused until it is tapped, and the free sprint must leave the 40 diamonds
// set here untouched.
TEST_F(HudCommandsTest, AnAdventureStartsBehindItsCardAndTheFirstSprintIsFree) {
    runner::ScriptHost host(app);
    host.runText("set DIAMOND_NUM int 40\nrun 1 adventure\ntap Button_skip\n");
    runner::Answer hud = host.execute("inspect hud");
    EXPECT_EQ(field(hud, "paused"), "true");
    EXPECT_EQ(field(hud, "bar"), "0");
    EXPECT_EQ(field(hud, "barLabel"), "\"1\"");
    EXPECT_EQ(field(hud, "percentSign"), "false");
    // The pause is over 0.6 s after the tap, and the sprint button is used just after that.
    host.runText("tap Panel_target\nseconds 0.6\n");
    EXPECT_EQ(field(host.execute("inspect hud"), "paused"), "false");
    host.runText("tap Button_sprint\n");
    EXPECT_EQ(field(host.execute("inspect hud"), "freeFlyDialog"), "true");
    // The free sprint is marked as used while its dialog is still open, not when the dialog
    // closes.
    EXPECT_THAT(host.execute("get ISFREEFLY"), ElementsAre("ISFREEFLY bool false"));
    // A touch away from the button closes the dialog, and the sprint is running 0.25 s later.
    host.runText("touch began 100 400\ntouch ended 100 400\nseconds 0.25\n");
    EXPECT_EQ(field(host.execute("inspect hud"), "freeFlyDialog"), "false");
    // The helper gives an empty string for a missing field, so any text here proves that the buff
    // exists, whatever time it has left.
    EXPECT_EQ(field(host.execute("inspect hero"), "buff.sprint.secondsLeft").empty(), false);
    EXPECT_THAT(host.execute("get DIAMOND_NUM"), ElementsAre("DIAMOND_NUM int 40"));
}

} // namespace
