// inspect strip, shop and recommend: the entry strip's gates, the shop's
// prices and packs, and the recommendation after a failed run and on the
// pre-run screen, all by the host's taps from the hub, checked again after a
// restart of the host on the same save.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/AppDelegate.h"
#include "app/GameTypes.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/StartSceneNEW.h"
#include "collection/PackageHooks.h"
#include "collection/PetLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "menus/NoConnectLayer.h"
#include "online/HTTPManager.h"
#include "tools/runner/SceneSearch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;

// The tests share process-wide singletons (GamedataUI, Global, HTTPManager) as well as the
// settings store. SetUp therefore puts the flags the pop-ups depend on at known values, and
// TearDown sets several of them again, so that one test's leftovers don't decide what the next one
// sees.
class ShopInspectTest : public RunHostFixture {
protected:
    ShopInspectTest() : RunHostFixture("runner_shop") {}

    void SetUp() override {
        RunHostFixture::SetUp();
        AppDelegate::registerCollectionHooks();
        AppDelegate::registerPackageHooks();
        AppDelegate::registerMenuHooks();
        // The space in one of the names belongs to the file name. A file that fails to load ends
        // SetUp at the ASSERT; gtest then skips the test body but still runs TearDown.
        for (const char* file : {"zuoji1daiji", "xiaozhidaiji", "guangtiao", "shengjitexiao", "pikaqiudaiji", "bangzhuanniu",
                                 "shangchengtexiao wahahaha", "Chongwutexiao", "daditudonghua", "dadituxuanguantexiao"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(file) + ".ExportJson"));
        }
        // Offline is the starting point, and it decides which panel the strip's shop offer shows,
        // and so which decline button the tests tap. The pre-run test turns this back on for
        // itself.
        HTTPManager::getInstance()->online = false;
        GamedataUI* profile = GamedataUI::getInstance();
        // No row chosen yet and a new choice allowed. Once a pop-up has picked a row, newRecommend
        // reads false and the row is kept, so a row left by an earlier test would otherwise come
        // up again.
        profile->recommendIndex = -1;
        profile->newRecommend = true;
        profile->setisfail(false);
        profile->showMapRecommend = false;
        profile->returnScreen = 0;
    }
    // Undoes this class's own changes before the base class takes down the rest. The empty hook
    // set replaces the package hooks that SetUp registered.
    void TearDown() override {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->firstTitleOfLaunch = true;
        profile->setreturnformfailorwin(false);
        profile->setisfail(false);
        profile->matchMode = false;
        HTTPManager::getInstance()->online = true;
        PackageHooks::set({});
        RunHostFixture::TearDown();
    }

    // A new hub on the level map (back from a fail), as after a restart of
    // the host on the same save; then view, when given, in its place.
    static void hubOnLevelMap(runner::ScriptHost& host, int view = 0) {
        // These flags go in before the scene is created, so that the new hub starts on the level
        // map and not on the title.
        GamedataUI::getInstance()->firstTitleOfLaunch = false;
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        GamedataUI::getInstance()->matchMode = false;
        engine::Director::instance().runWithScene(StartSceneNEW::create());
        host.execute("frames 30");
        // The hub needs some frames before its views can be inspected or tapped. With view 0 the
        // level map simply stays.
        if (view) {
            HubScene* hub = GamedataUI::getInstance()->hubScene;
            // ShowView doesn't take the map away here, so it is removed by its tag; otherwise the
            // map would stay in the hub beside the requested view.
            hub->ShowView(view);
            hub->removeChildByTag(ViewLevelMap, true);
            host.execute("frames 30");
        }
    }

    // Drops the running scene and reopens the same settings.db, so later reads of saved keys come
    // from the file. This is no new process: the isfail flag that a test sets just before a
    // restart still counts after it. Call hubOnLevelMap afterwards to have a scene again.
    void restart() {
        const std::string store = (dir / "settings.db").string();
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        ASSERT_TRUE(engine::SettingsStore::instance().open(store));
    }

    // Leaves only pet 9 of the recommendation's list locked, or only the second mount.
    static void onlyLocked(runner::ScriptHost& host, bool pet9) {
        // With a single entry locked, the recommendation has one possible result and the tests can
        // name its row: true leads to row 4 at 150 diamonds, false to row 5 at 50. Both branches
        // write all six keys, so a call doesn't depend on earlier values.
        host.runText(std::string("set ROLE_RIDE_LOCK2 bool false\nset ROLE_RIDE_LOCK5 bool false\n") +
                     "set ROLE_RIDE_LOCK4 bool " + (pet9 ? "false" : "true") +
                     "\nset PET_LOCK7 bool false\nset PET_LOCK8 bool false\nset PET_LOCK9 bool " +
                     (pet9 ? "true" : "false") + "\n");
    }

    // Checks just the start of the first answer line, since "ok" is followed by the command's
    // echo. An empty answer counts as a failure. The failure is recorded with the host's own text,
    // and the ASSERT_TRUE around the call then stops the test.
    static bool ok(const runner::Answer& answer) {
        if (!answer.empty() && answer[0].rfind("ok", 0) == 0) return true;
        ADD_FAILURE() << (answer.empty() ? "" : answer[0]);
        return false;
    }
};

// Walks the gates upwards on one save: nothing cleared, then level 1, which opens the pets, then
// level 3, which opens the mounts. A locked button is tapped as well as an open one, because the
// lock flag alone wouldn't show what the tap does.
TEST_F(ShopInspectTest, TheStripsGatesOpenTheCollectionScreensByTheClearsAndLeadBack) {
    runner::ScriptHost host(app);
    EXPECT_EQ(host.execute("inspect strip").front(), "error: nothing to inspect named strip");
    hubOnLevelMap(host);
    runner::Answer strip = host.execute("inspect strip");
    EXPECT_EQ(field(strip, "mode"), "2");
    EXPECT_EQ(field(strip, "host"), "\"LevelSelection\"");
    EXPECT_EQ(field(strip, "petLock"), "true");
    EXPECT_EQ(field(strip, "roleLock"), "true");
    EXPECT_EQ(field(strip, "rideLock"), "true");
    EXPECT_EQ(field(strip, "extrasShown"), "true");
    EXPECT_EQ(field(strip, "stars"), "\"0\"");

    // Locked: the message dialog, and the map stays.
    ASSERT_TRUE(ok(host.execute("tap Button_Pet")));
    host.execute("frames 1");
    auto* message = runner::findInRunningScene<NoConnectLayer>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getKind(), NoConnectLayer::PetScreenLocked);
    // Still 0 because the pet screen didn't open; the successful tap further down leaves 2 here.
    EXPECT_EQ(field(host.execute("inspect strip"), "returnScreen"), "0");

    // One clear time for level 1 opens the pet gate while the role gate stays shut. The stars are
    // summed over the levels: 3 + 2 gives the "5" checked below.
    host.runText("set LEVELTIME1 int 1\nset MAP_LV_STAR_NUM0 int 3\nset MAP_LV_STAR_NUM1 int 2\n");
    restart();
    hubOnLevelMap(host);
    strip = host.execute("inspect strip");
    EXPECT_EQ(field(strip, "petLock"), "false");
    EXPECT_EQ(field(strip, "roleLock"), "true");
    EXPECT_EQ(field(strip, "stars"), "\"5\"");
    ASSERT_TRUE(ok(host.execute("tap Button_Role")));
    host.execute("frames 1");
    message = runner::findInRunningScene<NoConnectLayer>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getKind(), NoConnectLayer::RoleRideLocked);
    // The message dialog is still open, so a new hub is built to tap the strip without it.
    restart();
    hubOnLevelMap(host);
    ASSERT_TRUE(ok(host.execute("tap Button_Pet")));
    host.execute("frames 30");
    EXPECT_NE(runner::findInRunningScene<PetLayer>(), nullptr);
    EXPECT_EQ(host.execute("inspect levelmap").front(), "error: nothing to inspect named levelmap");
    EXPECT_EQ(field(host.execute("inspect profile"), "returnScreen"), "2");

    // Level 3 cleared: the mount screen, and its Return leads to the map.
    host.execute("set LEVELTIME3 int 2");
    restart();
    hubOnLevelMap(host);
    EXPECT_EQ(field(host.execute("inspect strip"), "rideLock"), "false");
    ASSERT_TRUE(ok(host.execute("tap Button_Ride")));
    host.execute("frames 30");
    EXPECT_EQ(field(host.execute("inspect ride"), "selected"), "1");
    ASSERT_TRUE(ok(host.execute("tap Button_Return")));
    host.execute("frames 60");
    EXPECT_EQ(host.execute("inspect ride").front(), "error: nothing to inspect named ride");
    EXPECT_EQ(field(host.execute("inspect strip"), "mode"), "2");
}

TEST_F(ShopInspectTest, TheShopSellsLivesAndCoinsAtItsPricesAndGrantsItsPacks) {
    runner::ScriptHost host(app);
    // The small life pack costs 20 diamonds, so 19 is the largest amount that must be refused.
    host.runText("set DIAMOND_NUM int 19\nset LIFE_COUNT int 4\n");
    hubOnLevelMap(host, ViewShop);
    runner::Answer shop = host.execute("inspect shop");
    EXPECT_EQ(field(shop, "kind"), "0");
    EXPECT_EQ(field(shop, "topBarTag"), "113");
    EXPECT_EQ(field(shop, "chaozhiGoods"), "\"100,2,2,1,2500,5\"");

    // A refused purchase changes neither lives nor diamonds. It shows tip 9 and scrolls the shop
    // to -340, which is why the next script first taps the left button.
    ASSERT_TRUE(ok(host.execute("tap Button_Shop_buylife1")));
    host.execute("frames 12");
    shop = host.execute("inspect shop");
    EXPECT_EQ(field(shop, "tip"), "9");
    EXPECT_EQ(field(shop, "tipText"), "\"您的钻石不足！\"");
    EXPECT_EQ(field(shop, "scrollX"), "-340");
    EXPECT_EQ(field(shop, "lives"), "4");
    EXPECT_EQ(field(shop, "diamonds"), "19");

    // Exactly the price: 20 - 20 leaves 0 diamonds, and 4 + 10 gives 14 lives. The 12 frames let
    // the scroll finish before the buy button is tapped.
    host.runText("set DIAMOND_NUM int 20\ntap Button_shop_left\nframes 12\ntap Button_Shop_buylife1\n");
    shop = host.execute("inspect shop");
    EXPECT_EQ(field(shop, "tip"), "1");
    EXPECT_EQ(field(shop, "lives"), "14");
    EXPECT_EQ(field(shop, "diamonds"), "0");
    // Diamonds come first because the balance is 0 after the lives. The checks below cover the sum
    // of the three purchases, not each one alone.
    host.runText("tap Button_shop_right\nframes 12\ntap Button_Shop_buydiamond4\ntap Button_shop_left\nframes 12\n"
                 "tap Button_Shop_coin2\ntap Button_Shop_buyyouya\n");
    shop = host.execute("inspect shop");
    EXPECT_EQ(field(shop, "coins"), "50000");
    EXPECT_EQ(field(shop, "diamonds"), "270");
    EXPECT_EQ(field(shop, "pet5Locked"), "false");

    // Reads the keys back from the reopened file, which shows that the purchases were saved and
    // not just displayed.
    restart();
    EXPECT_THAT(host.runText("get DIAMOND_NUM\nget LIFE_COUNT\nget COIN_NUM\nget PET_LOCK5\n"),
                ElementsAre("DIAMOND_NUM int 270", "LIFE_COUNT int 14", "COIN_NUM int 50000", "PET_LOCK5 bool false"));

    // The strip's shop button: offer 45, chaozhi while offline; declining it
    // opens the shop of kind 1 in place of the map, whose Return leads back.
    hubOnLevelMap(host);
    ASSERT_TRUE(ok(host.execute("tap Button_shop")));
    host.execute("frames 30");
    EXPECT_EQ(field(host.execute("inspect package"), "kind"), "45");
    ASSERT_TRUE(ok(host.execute("tap Button_NOchaozhi")));
    host.execute("frames 30");
    shop = host.execute("inspect shop");
    EXPECT_EQ(field(shop, "kind"), "1");
    EXPECT_EQ(field(shop, "topBarTag"), "114");
    EXPECT_EQ(host.execute("inspect levelmap").front(), "error: nothing to inspect named levelmap");
    ASSERT_TRUE(ok(host.execute("tap Button_Return")));
    host.execute("frames 60");
    EXPECT_EQ(host.execute("inspect shop").front(), "error: nothing to inspect named shop");
    EXPECT_EQ(field(host.execute("inspect strip"), "mode"), "2");
}

TEST_F(ShopInspectTest, AFailedRunLeadsToTheRecommendationOnTheLevelMap) {
    runner::ScriptHost host(app);
    Global* global = Global::getInstance();
    global->setHeroImageID(HeroImage1);
    global->setHeroMountsID(MountNone);
    // -1 marks an empty slot. With no items or pets, nothing carried along can change the fall
    // that the script's timing counts on.
    std::fill(std::begin(global->propSlot), std::end(global->propSlot), -1);
    std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
    GamedataUI::getInstance()->firstTitleOfLaunch = false;
    // A profile past its first game, so the loading pass after the run keeps it.
    host.runText("set IS_FIRST_GAME bool false\nset FAIL__NUM int 2\nset DIAMOND_NUM int 149\nset LEVELTIME3 int 2\n");
    onlyLocked(host, true);
    // Level 4 starts over a hole: the hero falls within 2 s, the bar runs out
    // 4 s after the fail screen, and declining its offer ends the run.
    host.runText("run 4 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 2\nseconds 4\n");
    // Slightly more than the bar's 4 s, so that the offer is up when its decline button is tapped.
    host.execute("seconds 4.1");
    ASSERT_TRUE(ok(host.execute("tap Button_NOchaozhi")));
    host.execute("frames 1");
    EXPECT_TRUE(GamedataUI::getInstance()->getisfail());
    // Leaves time for the way out of the run and through loading to the hub, where the pop-up
    // opens without a further tap.
    host.execute("seconds 12");
    ASSERT_THAT(host.execute("scene"), ElementsAre("scene StartSceneNEW"));
    runner::Answer popup = host.execute("inspect recommend");
    EXPECT_EQ(field(popup, "kind"), "1");
    EXPECT_EQ(field(popup, "host"), "\"LevelSelection\"");
    EXPECT_EQ(field(popup, "tag"), "1089");
    EXPECT_EQ(field(popup, "row"), "4");
    EXPECT_EQ(field(popup, "price"), "\"150\"");
    EXPECT_EQ(field(popup, "text"), "\"开局冲刺400米；终极冲刺加300米\"");

    // One diamond short: the offer of kind 45, the row kept for next time.
    ASSERT_TRUE(ok(host.execute("tap Button_Open")));
    popup = host.execute("inspect recommend");
    EXPECT_EQ(field(popup, "offer"), "45");
    EXPECT_EQ(field(popup, "newRecommend"), "false");
    EXPECT_EQ(host.execute("get PET_LOCK9").front(), "PET_LOCK9 bool true");
    ASSERT_TRUE(ok(host.execute("tap Button_NOchaozhi")));
    host.execute("frames 30");
    EXPECT_EQ(field(host.execute("inspect shop"), "kind"), "1");

    // Back on the map with 150 diamonds: the same row, bought, kept after a restart.
    host.execute("set DIAMOND_NUM int 150");
    // Stands in for a second failed run, so the pop-up returns without another level being played.
    // Closing it clears the flag again.
    GamedataUI::getInstance()->setisfail(true);
    restart();
    hubOnLevelMap(host);
    popup = host.execute("inspect recommend");
    EXPECT_EQ(field(popup, "row"), "4");
    // The balance equals the price, so 150 - 150 leaves 0. The button stops taking touches and the
    // bought mark appears, while the pop-up stays open until it is closed.
    ASSERT_TRUE(ok(host.execute("tap Button_Open")));
    popup = host.execute("inspect recommend");
    EXPECT_EQ(field(popup, "openTouch"), "false");
    EXPECT_EQ(field(popup, "boughtMark"), "true");
    ASSERT_TRUE(ok(host.execute("tap Button_Close")));
    EXPECT_EQ(host.execute("inspect recommend").front(), "error: nothing to inspect named recommend");
    EXPECT_EQ(field(host.execute("inspect profile"), "isfail"), "false");
    restart();
    EXPECT_THAT(host.runText("get PET_LOCK9\nget DIAMOND_NUM\n"), ElementsAre("PET_LOCK9 bool false", "DIAMOND_NUM int 0"));
    // Everything owned now: the map shows no recommendation without a new fail.
    hubOnLevelMap(host);
    EXPECT_EQ(host.execute("inspect recommend").front(), "error: nothing to inspect named recommend");
}

TEST_F(ShopInspectTest, ThePrerunScreenOfLevelFiveRecommendsAndItsOfferIsChaozhiOnline) {
    runner::ScriptHost host(app);
    // Must come after SetUp, which switches to offline.
    HTTPManager::getInstance()->online = true;
    // Level and mode are set before the hub is built, since the pre-run screen recommends for the
    // chosen level. No failed run is needed here: isfail is still false from SetUp.
    Global::getInstance()->setLevelId(5);
    Global::getInstance()->setGameMode(Adventure);
    // One short of the mount's price of 50, so Open leads to the offer instead of a purchase.
    host.execute("set DIAMOND_NUM int 49");
    onlyLocked(host, false);
    hubOnLevelMap(host, ViewStart);
    runner::Answer popup = host.execute("inspect recommend");
    EXPECT_EQ(field(popup, "kind"), "4");
    EXPECT_EQ(field(popup, "host"), "\"StartLayer\"");
    EXPECT_EQ(field(popup, "tag"), "1087");
    EXPECT_EQ(field(popup, "row"), "5");
    EXPECT_EQ(field(popup, "price"), "\"50\"");
    ASSERT_TRUE(ok(host.execute("tap Button_Open")));
    EXPECT_EQ(field(host.execute("inspect package"), "panel"), "\"bg_1\"");
    EXPECT_EQ(field(host.execute("inspect package"), "kind"), "46");
    // The chaozhi panel appeared although the host is online; this makes sure the flag wasn't
    // switched off to get it.
    EXPECT_TRUE(HTTPManager::getInstance()->online);
    // Declining 46 shows the shop of kind 0 in place of the pre-run screen.
    ASSERT_TRUE(ok(host.execute("tap Button_NOchaozhi")));
    host.execute("frames 30");
    EXPECT_EQ(field(host.execute("inspect shop"), "kind"), "0");
    EXPECT_EQ(host.execute("inspect prerun").front(), "error: nothing to inspect named prerun");

    host.execute("set DIAMOND_NUM int 50");
    restart();
    hubOnLevelMap(host, ViewStart);
    ASSERT_TRUE(ok(host.execute("tap Button_Open")));
    // The purchase took the full 50. The lock itself is checked after the restart below, from the
    // saved file.
    EXPECT_EQ(field(host.execute("inspect recommend"), "diamonds"), "0");
    ASSERT_TRUE(ok(host.execute("tap Button_Close")));
    EXPECT_FALSE(GamedataUI::getInstance()->newRecommend);
    restart();
    EXPECT_THAT(host.runText("get ROLE_RIDE_LOCK4\nget DIAMOND_NUM\n"),
                ElementsAre("ROLE_RIDE_LOCK4 bool false", "DIAMOND_NUM int 0"));
}

} // namespace
