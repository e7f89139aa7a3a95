// A cleared level through the host: the run's way back to the menus, the chest
// lottery, the clear screen and the level map or the rank-up dialog, checked
// by the profile as the host reads it.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "engine/core/Random.h"
#include "online/HTTPManager.h"
#include "run/GameScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class ClearInspectTest : public RunHostFixture {
protected:
    ClearInspectTest() : RunHostFixture("runner_clear") {}

    void TearDown() override {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->setreturnformfailorwin(false);
        profile->firstTitleOfLaunch = true;
        profile->teachGuide = false;
        profile->levelExceed = 0;
        HTTPManager::getInstance()->online = true;
        RunHostFixture::TearDown();
    }

    // What the run scene leaves behind when a level is cleared, then its way
    // back to the menus: the loading scene through the 2.5 s fade.
    // profileValues: host set commands run before the run ends.
    void clearLevel(runner::ScriptHost& host, int level, int score, const std::string& profileValues) {
        host.runText("seconds 5\n");
        // A played profile: the loading pass back from the run resets only a first game.
        host.runText("set IS_FIRST_GAME bool false\n" + profileValues);
        Global* global = Global::getInstance();
        global->setGameMode(Adventure);
        global->setLevelId(level);
        global->setResultScore(score);
        global->setTargetScore(1000);
        global->setTargetDistance(500);
        global->setTargetType(MissionCollectCoins);
        global->setMissionResultValue(20);
        std::fill(std::begin(global->missionCount), std::end(global->missionCount), 0.0f);
        global->missionCount[MissionCollectCoins] = 25;
        GamedataUI* profile = GamedataUI::getInstance();
        profile->firstTitleOfLaunch = false;
        profile->setreturnformfailorwin(true);
        GameScene::getRunScreens().returnToMenus(2.5f);
        host.runText("seconds 10\n");
    }
};

TEST_F(ClearInspectTest, TheFirstClearOfLevelOneReachesTheGuidedLevelMapWithItsRewardsBooked) {
    runner::ScriptHost host(app);
    clearLevel(host, 1, 1250, "set COIN_NUM int 100\n");
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene StartSceneNEW"));
    EXPECT_EQ(field(host.execute("inspect lottery"), "openedChest"), "0");
    EXPECT_THAT(host.runText("get LV_LOCK1\nget LVSCORE1\nget PET_LOCK0\n"),
                ElementsAre("LV_LOCK1 bool true", "LVSCORE1 int 1250", "PET_LOCK0 missing"));
    host.runText("tap Button_chest3\nseconds 1\n");
    runner::Answer lottery = host.execute("inspect lottery");
    EXPECT_EQ(field(lottery, "openedChest"), "3");
    EXPECT_EQ(field(lottery, "prizeAmount"), "1");
    EXPECT_THAT(host.execute("get PET_LOCK0"), ElementsAre("PET_LOCK0 bool false"));
    // A second chest opens nothing.
    host.runText("tap Button_chest1\nseconds 1\n");
    EXPECT_EQ(field(host.execute("inspect lottery"), "openedChest"), "3");

    host.runText("tap Button_passclose\nseconds 1\n");
    EXPECT_THAT(host.execute("inspect lottery"), ElementsAre("error: nothing to inspect named lottery"));
    runner::Answer clear = host.execute("inspect clear");
    EXPECT_EQ(field(clear, "starCount"), "3");
    EXPECT_EQ(field(clear, "coins"), "6");
    EXPECT_EQ(field(clear, "topCoin"), "\"6\"");
    EXPECT_THAT(host.runText("get COIN_NUM\nget MAP_LV_STAR_NUM0\nget LEVELTIME1\n"),
                ElementsAre("COIN_NUM int 106", "MAP_LV_STAR_NUM0 int 3", "LEVELTIME1 missing"));

    host.runText("tap Button_ok\nframes 1\n");
    EXPECT_THAT(host.execute("inspect clear"), ElementsAre("error: nothing to inspect named clear"));
    EXPECT_THAT(host.execute("get LEVELTIME1"), ElementsAre("LEVELTIME1 int 1"));
    EXPECT_TRUE(GamedataUI::getInstance()->teachGuide);
    // The level map is the view on the hub now.
    const runner::Answer map = host.execute("inspect levelmap");
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.front().rfind("field ", 0), 0u) << map.front();
}

TEST_F(ClearInspectTest, AnOnlineReplayThatOvertookPlayersShowsTheRankUpCount) {
    runner::ScriptHost host(app);
    clearLevel(host, 5, 900,
               "set LEVELTIME1 int 1\nset LEVELTIME5 int 2\nset LVSCORE5 int 5000\nset MAP_LV_STAR_NUM4 int 3\n"
               "set DIAMOND_NUM int 0\n");
    EXPECT_THAT(host.runText("get LV_LOCK5\nget LVSCORE5\n"), ElementsAre("LV_LOCK5 bool true", "LVSCORE5 int 5000"));
    host.runText("tap Button_chest2\nseconds 1\n");
    runner::Answer lottery = host.execute("inspect lottery");
    EXPECT_EQ(field(lottery, "openedChest"), "2");
    EXPECT_THAT(lottery, Contains(::testing::StartsWith("field chestKind {")));
    // No diamonds: a purchase opens the diamond offer and takes nothing.
    host.runText("tap Button_buydiamond1\n");
    EXPECT_EQ(field(host.execute("inspect lottery"), "offer"), "true");
    EXPECT_THAT(host.execute("get DIAMOND_NUM"), ElementsAre("DIAMOND_NUM int 0"));
    engine::Scene* hub = engine::Director::instance().getRunningScene();
    ASSERT_NE(hub, nullptr);
    if (engine::Node* lotteryLayer = hub->getChildByTag(10)) lotteryLayer->removeChildByTag(200, true);

    host.runText("tap Button_passclose\nseconds 1\n");
    runner::Answer clear = host.execute("inspect clear");
    EXPECT_EQ(field(clear, "starCount"), "2");
    EXPECT_EQ(field(clear, "coins"), "4");
    EXPECT_THAT(host.execute("get MAP_LV_STAR_NUM4"), ElementsAre("MAP_LV_STAR_NUM4 int 3"));

    GamedataUI::getInstance()->levelExceed = 3;
    HTTPManager::getInstance()->online = true;
    host.runText("tap Button_ok\nseconds 2.5\n");
    EXPECT_THAT(host.execute("get LEVELTIME5"), ElementsAre("LEVELTIME5 int 3"));
    runner::Answer rankUp = host.execute("inspect rankup");
    EXPECT_EQ(field(rankUp, "shownExceed"), "3");
    EXPECT_EQ(field(rankUp, "label"), "true");
    host.runText("seconds 2\n");
    EXPECT_THAT(host.execute("inspect rankup"), ElementsAre("error: nothing to inspect named rankup"));
}

TEST_F(ClearInspectTest, ARunClearedByTheRunSceneComesBackThroughTheLoadingSceneToTheLottery) {
    runner::ScriptHost host(app);
    host.runText("set IS_FIRST_GAME bool false\nset LEVELTIME1 int 1\nset LEVELTIME2 int 1\nset COIN_NUM int 0\n");
    // The title has been shown once in this process.
    GamedataUI::getInstance()->firstTitleOfLaunch = false;
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 1.5\n");
    GameScene* scene = Global::getInstance()->gameScene;
    ASSERT_NE(scene, nullptr);
    const int score = Global::getInstance()->getResultScore();
    // The clear effect's end hands the run over; 1 s later the run leaves through the 2.5 s fade.
    scene->gameWin();
    host.runText("seconds 0.9\n");
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene GameScene"));
    host.runText("seconds 10\n");
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene StartSceneNEW"));
    EXPECT_EQ(field(host.execute("inspect lottery"), "openedChest"), "0");
    EXPECT_THAT(host.runText("get LV_LOCK2\nget LVSCORE2\n"),
                ElementsAre("LV_LOCK2 bool true", "LVSCORE2 int " + std::to_string(score)));
    host.runText("tap Button_chest4\nseconds 1\ntap Button_passclose\nseconds 1\n");
    const runner::Answer clear = host.execute("inspect clear");
    EXPECT_EQ(field(clear, "coins"), std::to_string(score / 200));
    const std::string stars = field(clear, "starCount");
    EXPECT_THAT(host.execute("get MAP_LV_STAR_NUM1"), ElementsAre("MAP_LV_STAR_NUM1 int " + stars));
    host.runText("tap Button_ok\nframes 1\n");
    EXPECT_THAT(host.execute("get LEVELTIME2"), ElementsAre("LEVELTIME2 int 2"));
    EXPECT_THAT(host.execute("inspect clear"), ElementsAre("error: nothing to inspect named clear"));
    const runner::Answer map = host.execute("inspect levelmap");
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.front().rfind("field ", 0), 0u) << map.front();
}

} // namespace

// A run started by the host on a fresh launch (the title never shown) comes
// back to its results too, as a run started through the title's screens does:
// the clear is booked, not lost behind the title's start-up chain.
TEST_F(ClearInspectTest, AHostRunOnAFreshLaunchComesBackToItsResultsNotToTheTitle) {
    runner::ScriptHost host(app);
    host.runText("set IS_FIRST_GAME bool false\nset LEVELTIME1 int 1\nset LEVELTIME2 int 1\n");
    GamedataUI::getInstance()->firstTitleOfLaunch = true;
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 1.5\n");
    GameScene* scene = Global::getInstance()->gameScene;
    ASSERT_NE(scene, nullptr);
    const int score = Global::getInstance()->getResultScore();
    scene->gameWin();
    host.runText("seconds 11\n");
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene StartSceneNEW"));
    EXPECT_THAT(host.execute("inspect title"), ElementsAre("error: nothing to inspect named title"));
    EXPECT_EQ(field(host.execute("inspect lottery"), "openedChest"), "0");
    EXPECT_THAT(host.runText("get LVSCORE2\n"), ElementsAre("LVSCORE2 int " + std::to_string(score)));
}
