// inspect ride and inspect role: the mount and character screens of the hub,
// driven by the host's taps, and what they leave in the profile after a restart.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/AppDelegate.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/StartSceneNEW.h"
#include "engine/armature/ArmatureDataManager.h"
#include "online/HTTPManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Drives the hub's mount and character screens with text commands to a ScriptHost and compares the
// fields it answers. A test sets the purse, builds a hub with showOnHub, taps buttons with a few
// frames in between, then reads the screen with inspect and the stored keys with get. Calling
// restart and then showOnHub repeats the reading over the same store, to check what the profile
// kept. The flags that shape the hub live on process-wide singletons, so the fixture sets them and
// puts them back around each test.
class RideInspectTest : public RunHostFixture {
protected:
    RideInspectTest() : RunHostFixture("runner_ride") {}

    // A file that fails to load ends SetUp at the ASSERT_TRUE; gtest then skips the test body but
    // still runs TearDown.
    void SetUp() override {
        RunHostFixture::SetUp();
        AppDelegate::registerCollectionHooks();
        for (const char* file : {"zuoji1daiji", "xiaozhidaiji", "guangtiao", "shengjitexiao", "pikaqiudaiji"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
        // The mount test counts on being offline for its offer panel; the character test switches
        // this back on once its hub is built.
        HTTPManager::getInstance()->online = false;
    }
    // These flags outlive the fixture, so they are put back for whatever test runs next in the
    // process.
    void TearDown() override {
        GamedataUI::getInstance()->firstTitleOfLaunch = true;
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        HTTPManager::getInstance()->online = true;
        RunHostFixture::TearDown();
    }

    // A new hub showing one view, as after a restart of the host on the same save.
    void showOnHub(runner::ScriptHost& host, int view) {
        // Not the launch's first title, and back from a run: the hub opens on
        // the level map, with no start-up chain and no touch shield.
        GamedataUI::getInstance()->firstTitleOfLaunch = false;
        GamedataUI::getInstance()->setreturnformfailorwin(true);
        // The two flags above must be set before the hub is created, because they decide how it
        // opens.
        engine::Director::instance().runWithScene(StartSceneNEW::create());
        host.execute("frames 1");
        GamedataUI::getInstance()->hubScene->ShowView(view);
        host.execute("frames 30");
    }

    // Imitates a restart within one process: the Director is reset, then the store is closed and
    // opened again at the same path. Call showOnHub afterwards, or there is no screen to inspect.
    // Singletons such as GamedataUI are not rebuilt.
    void restart() {
        const std::string store = (dir / "settings.db").string();
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open(store));
    }

    // Only the prefix is compared, since a tap's answer goes on with the button's name and
    // position. A refusal is recorded with its text here, and the caller's ASSERT_TRUE then stops
    // the test.
    static bool ok(const runner::Answer& answer) {
        if (!answer.empty() && answer[0].rfind("ok", 0) == 0) return true;
        ADD_FAILURE() << (answer.empty() ? "" : answer[0]);
        return false;
    }
};

TEST_F(RideInspectTest, MountsUnlockedLevelledAndEquippedByTapsStayAfterARestart) {
    runner::ScriptHost host(app);
    EXPECT_EQ(host.execute("inspect ride").front(), "error: nothing to inspect named ride");
    // Each purse is one short: 8887 coins against the price of 8888, and 149 diamonds against the
    // 150 that the later taps spend.
    host.execute("set COIN_NUM int 8887");
    host.execute("set DIAMOND_NUM int 149");
    showOnHub(host, ViewRide);

    runner::Answer screen = host.execute("inspect ride");
    EXPECT_EQ(field(screen, "selected"), "1");
    EXPECT_EQ(field(screen, "price"), "\"8888\"");
    EXPECT_EQ(field(screen, "priceIcon"), "\"coin\"");
    EXPECT_EQ(field(screen, "1.locked"), "true");

    // One coin short: the offer, chaozhi while offline, and nothing bought.
    ASSERT_TRUE(ok(host.execute("tap Button_unlock")));
    EXPECT_EQ(field(host.execute("inspect ride"), "offer"), "42");
    EXPECT_EQ(field(host.execute("inspect package"), "panel"), "\"bg_1\"");
    ASSERT_TRUE(ok(host.execute("tap Button_NOchaozhi")));
    host.execute("frames 5");
    // Declining offer 42 replaces the mount screen by the shop.
    EXPECT_EQ(host.execute("inspect ride").front(), "error: nothing to inspect named ride");
    // Missing is stricter than locked: the refused purchase wrote no key at all.
    EXPECT_EQ(host.execute("get ROLE_RIDE_LOCK3").front(), "ROLE_RIDE_LOCK3 missing");

    // Exact amounts, so the zero balances below prove the prices: 8888 to unlock plus 180 for
    // level 2 makes 9068 coins, and 50 plus 100 makes 150 diamonds.
    host.execute("set COIN_NUM int 9068");
    host.execute("set DIAMOND_NUM int 150");
    restart();
    showOnHub(host, ViewRide);
    ASSERT_TRUE(ok(host.execute("tap Button_unlock")));
    host.execute("frames 1");
    ASSERT_TRUE(ok(host.execute("tap Button_levelup")));
    host.execute("frames 1");
    screen = host.execute("inspect ride");
    EXPECT_EQ(field(screen, "1.locked"), "false");
    EXPECT_EQ(field(screen, "1.equipped"), "true");
    EXPECT_EQ(field(screen, "1.level"), "2");
    // Text of the screen comes back in quotes, while 1.level is a bare number; the two have to
    // agree.
    EXPECT_EQ(field(screen, "level"), "\"2\"");
    EXPECT_EQ(field(screen, "cost"), "\"280\"");
    EXPECT_EQ(field(screen, "magnet"), "\"1:5\"");
    EXPECT_EQ(field(screen, "equippedMark"), "true");
    EXPECT_EQ(field(screen, "checkShown"), "true");
    EXPECT_EQ(host.execute("get COIN_NUM").front(), "COIN_NUM int 0");

    // Mount 2 for 50 diamonds moves the equipment; the full level for 100 more.
    ASSERT_TRUE(ok(host.execute("tap Button_ride2")));
    host.execute("frames 1");
    ASSERT_TRUE(ok(host.execute("tap Button_unlock")));
    host.execute("frames 1");
    ASSERT_TRUE(ok(host.execute("tap Button_full_level")));
    host.execute("frames 1");
    screen = host.execute("inspect ride");
    EXPECT_EQ(field(screen, "1.equipped"), "false");
    EXPECT_EQ(field(screen, "2.equipped"), "true");
    // A single tap ends at level 80, where the level-up button gives way to the top-level mark.
    EXPECT_EQ(field(screen, "2.level"), "80");
    EXPECT_EQ(field(screen, "topLevelShown"), "true");
    EXPECT_EQ(field(screen, "levelUpShown"), "false");
    EXPECT_EQ(field(screen, "bars"), "{100,100,100,100,100,100}");
    EXPECT_EQ(host.execute("get DIAMOND_NUM").front(), "DIAMOND_NUM int 0");

    restart();
    showOnHub(host, ViewRide);
    screen = host.execute("inspect ride");
    // The fresh profile opened on mount 1; now the screen opens on mount 2, the equipped one.
    EXPECT_EQ(field(screen, "selected"), "2");
    EXPECT_EQ(field(screen, "level"), "\"80\"");
    EXPECT_EQ(field(screen, "1.level"), "2");
    // The keys number characters and mounts in one row: character 2 is at 1, mount 1 at 3 and
    // mount 2 at 4.
    EXPECT_EQ(host.execute("get ROLE_RIDE_ISGO4").front(), "ROLE_RIDE_ISGO4 bool true");
    EXPECT_EQ(host.execute("get ROLE_RIDE_LV4").front(), "ROLE_RIDE_LV4 int 80");
}

TEST_F(RideInspectTest, CharactersUnlockedLevelledAndEquippedByTapsStayAfterARestart) {
    runner::ScriptHost host(app);
    EXPECT_EQ(host.execute("inspect role").front(), "error: nothing to inspect named role");
    // Runs before the set commands, so the amounts given there are the last ones written.
    GamedataUI::getInstance()->resetFirstGame();
    host.execute("set DIAMOND_NUM int 49");
    host.execute("set COIN_NUM int 200");
    showOnHub(host, ViewRole);
    // Online from here: the hub's own requests fail without a server and
    // clear the flag while it is built.
    HTTPManager::getInstance()->online = true;
    runner::Answer screen = host.execute("inspect role");
    EXPECT_EQ(field(screen, "selected"), "1");
    EXPECT_EQ(field(screen, "cost"), "\"180\"");
    EXPECT_EQ(field(screen, "priceShown"), "false");
    EXPECT_EQ(field(screen, "equippedMark"), "true");

    ASSERT_TRUE(ok(host.execute("tap Button_Role2")));
    host.execute("frames 1");
    ASSERT_TRUE(ok(host.execute("tap Button_unlock")));
    EXPECT_EQ(field(host.execute("inspect role"), "offer"), "43");
    // Online, this offer opens panel bg2, where the mount test saw bg_1 offline.
    EXPECT_EQ(field(host.execute("inspect package"), "panel"), "\"bg2\"");
    EXPECT_EQ(field(host.execute("inspect role"), "2.locked"), "true");
    ASSERT_TRUE(ok(host.execute("tap Button_OKhaohua")));
    host.execute("frames 2");
    // The haohua pack unlocks character 2 and brings 300 diamonds.
    screen = host.execute("inspect role");
    EXPECT_EQ(field(screen, "offer"), "0");
    EXPECT_EQ(field(screen, "2.locked"), "false");
    EXPECT_EQ(field(screen, "1.equipped"), "true");
    // The pack only unlocks: character 1 stays equipped until this tap. A mount, by contrast, is
    // equipped by its unlock.
    ASSERT_TRUE(ok(host.execute("tap Button_Go")));
    ASSERT_TRUE(ok(host.execute("tap Button_levelup")));
    host.execute("frames 1");
    screen = host.execute("inspect role");
    EXPECT_EQ(field(screen, "2.equipped"), "true");
    EXPECT_EQ(field(screen, "1.equipped"), "false");
    EXPECT_EQ(field(screen, "2.level"), "2");
    EXPECT_EQ(field(screen, "cost"), "\"320\"");
    EXPECT_EQ(field(screen, "magnet"), "\"2:5\"");
    // Character 2 tops out at 60, unlike the mounts, whose full level is 80.
    EXPECT_EQ(field(screen, "maxLevel"), "\"60\"");

    restart();
    showOnHub(host, ViewRole);
    screen = host.execute("inspect role");
    EXPECT_EQ(field(screen, "selected"), "2");
    EXPECT_EQ(field(screen, "level"), "\"2\"");
    EXPECT_EQ(host.execute("get ROLE_RIDE_ISGO1").front(), "ROLE_RIDE_ISGO1 bool true");
    EXPECT_EQ(host.execute("get ROLE_RIDE_LV1").front(), "ROLE_RIDE_LV1 int 2");
}

} // namespace
