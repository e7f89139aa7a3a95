// run and inspect: a run started and read through the host, with the run's
// screens as the application registers them.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "app/StartSceneNEW.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using ::testing::ElementsAre;

// Starts runs with the host's run command, or through the hub's pre-run screen, and reads their
// state back with inspect. The usual path is a command that builds the scene, a tap on the skip
// button, some frames, then a comparison of named fields. Exact frame counts matter, because
// scrolling and delayed starts are checked to the frame. GamedataUI, Global and the Director are
// shared by the whole process, so tests set the profile values they depend on before starting a
// run.
class RunCommandsTest : public RunHostFixture {
protected:
    RunCommandsTest() : RunHostFixture("runner_run") {}
};

TEST_F(RunCommandsTest, RunStartsTheSceneAndTheSkipButtonAndTheCardReleaseIt) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("run 1 adventure\nscene\ntap Button_skip\n"),
                ElementsAre("ok run 1 adventure", "scene GameScene", "ok tap Button_skip at (400,240)"));
    // Skipping is not enough in an adventure: the card still holds the run until it is touched.
    EXPECT_EQ(field(host.execute("inspect play"), "paused"), "true");
    host.runText("touch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    // Released on the card's last frame; the scroll starts on the next.
    EXPECT_EQ(field(host.execute("inspect play"), "mapOffsetX"), "0");
    for (int frame = 1; frame <= 3; ++frame) {
        host.execute("frames 1");
        const runner::Answer play = host.execute("inspect play");
        // The offset grows by 7 a frame although step is -7. It reads 7, 14 and 21 here, still too
        // little for a mapDistance of 1.
        EXPECT_EQ(field(play, "mapOffsetX"), std::to_string(7 * frame));
        EXPECT_EQ(field(play, "step"), "-7");
        EXPECT_EQ(field(play, "mapDistance"), "0");
        EXPECT_EQ(field(play, "mapData.mapId"), "1");
    }
    // Six frames in all make an offset of 42, by which mapDistance has gone up to 1.
    host.execute("frames 3");
    EXPECT_EQ(field(host.execute("inspect play"), "mapDistance"), "1");
    EXPECT_EQ(field(host.execute("inspect global"), "gameLayer"), "set");
}

TEST_F(RunCommandsTest, RunWithoutModeIsAnAdventureAndBadArgumentsAreRefused) {
    runner::ScriptHost host(app);
    // The refused forms are no level, a word, a negative number, an unknown mode and an extra
    // argument. An error does not stop runText, so the two good commands after them still run.
    EXPECT_THAT(host.runText("run\nrun x\nrun -1\nrun 1 hard\nrun 1 match more\nrun 3\nrun 2 match\n"),
                ElementsAre("error: run needs LEVEL [adventure|match]", "error: run needs LEVEL [adventure|match]",
                            "error: run needs LEVEL [adventure|match]", "error: run needs LEVEL [adventure|match]",
                            "error: run needs LEVEL [adventure|match]", "ok run 3 adventure", "ok run 2 match"));
}

TEST_F(RunCommandsTest, InspectAnswersFieldsOrNothingAndTheShortFormsMatch) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect play"), ElementsAre("error: nothing to inspect named play"));
    EXPECT_THAT(host.execute("inspect ground"), ElementsAre("error: nothing to inspect named ground"));
    EXPECT_THAT(host.execute("inspect nothing"), ElementsAre("error: nothing to inspect named nothing"));
    EXPECT_THAT(host.execute("inspect"), ElementsAre("error: inspect needs an object name"));
    // These two objects answer without a run, unlike play and ground.
    for (const char* name : {"profile", "global"}) {
        const runner::Answer answer = host.execute(std::string("inspect ") + name);
        ASSERT_FALSE(answer.empty());
        EXPECT_TRUE(std::all_of(answer.begin(), answer.end(), [](const std::string& l) { return l.rfind("field ", 0) == 0; }));
        // The bare name must give the very same lines as the inspect form.
        EXPECT_EQ(host.execute(name), answer);
    }
    const runner::Answer profile = host.execute("profile");
    // Compared with the live flag instead of a constant, since earlier tests may have changed it.
    EXPECT_EQ(field(profile, "firstTitleOfLaunch"), GamedataUI::getInstance()->firstTitleOfLaunch ? "true" : "false");
    // Five prop slots, with -1 for a slot that carries nothing.
    EXPECT_EQ(field(host.execute("global"), "propSlot"), "{-1,-1,-1,-1,-1}");
}

TEST_F(RunCommandsTest, ACompetitionRunStartsAtOnceOnMap23WithBonusMap62) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.runText("run 2 match\ntap Button_skip\n"),
                ElementsAre("ok run 2 match", "ok tap Button_skip at (400,240)"));
    const runner::Answer play = host.execute("inspect play");
    EXPECT_EQ(field(play, "mapData.mapId"), "23");
    EXPECT_EQ(field(play, "mapRewardLevelData.mapId"), "62");
    // No card to touch here: the run is already moving after the skip, so ten frames give the full
    // 10 x 7 = 70.
    EXPECT_EQ(field(play, "paused"), "false");
    host.execute("frames 10");
    EXPECT_EQ(field(host.execute("inspect play"), "mapOffsetX"), "70");
}

TEST_F(RunCommandsTest, ALevelWithoutRowGoesBackThroughTheLoadingScene) {
    runner::ScriptHost host(app);
    // The answer is dropped on purpose: lines logged before the run must not enter the count
    // below.
    host.takeLog();
    // The run command accepts a level that has no row; the scene finds out and leaves within one
    // frame. That frame lasts 1/60 s, printed as 0.017.
    EXPECT_THAT(host.runText("run 99\ntap Button_skip\nframes 1\nscene\n"),
                ElementsAre("ok run 99 adventure", "ok tap Button_skip at (400,240)", "ok frame=1 time=0.017",
                            "scene LoadingScene"));
    const std::vector<std::string> log = host.takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "GameScene: no level row for level 99; back to the menus without results"), 1);
    EXPECT_THAT(host.execute("inspect play"), ElementsAre("error: nothing to inspect named play"));
}

TEST_F(RunCommandsTest, RunGoesThroughThePreRunHandOffWithoutChargingALife) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setLifeNum(3);
    profile->setPropNum(PropLifeRelay, 1);
    profile->setPropNum(PropShield, 2);
    profile->setPropNum(PropQuickSprint, 1);
    profile->Is_Role_Ride_Go(Role2, true);
    profile->setRole_Ride_LV(Role2, 5);
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("run 4"), ElementsAre("ok run 4 adventure"));
    const runner::Answer global = host.execute("inspect global");
    // A carried prop puts its own number in its slot: 0 for the relay, 2 for the shield. The quick
    // sprint is owned but stays out of an adventure, so slot 1 is -1 and its count remains 1.
    EXPECT_EQ(field(global, "propSlot"), "{0,-1,2,-1,-1}");
    EXPECT_EQ(field(global, "HeroImageID"), "4");
    EXPECT_EQ(field(global, "HeroLevel"), "5");
    EXPECT_EQ(field(global, "LevelId"), "4");
    // Carrying the shield costs one at the hand-off, 2 down to 1.
    EXPECT_EQ(profile->getPropNum(PropShield), 1);
    EXPECT_EQ(profile->getPropNum(PropQuickSprint), 1);
    EXPECT_EQ(profile->getLevelPlayTime(4), 1);
    // The command leaves the three lives alone, whereas Button_Start on the pre-run screen takes
    // one.
    EXPECT_EQ(profile->getLifeNum(), 3);
    EXPECT_FALSE(profile->matchMode);

    // A competition carries the quick sprint and leaves the level's count alone.
    EXPECT_THAT(host.execute("run 4 match"), ElementsAre("ok run 4 match"));
    EXPECT_EQ(field(host.execute("inspect global"), "propSlot"), "{0,1,2,-1,-1}");
    EXPECT_EQ(field(host.execute("inspect global"), "GameMode"), "1");
    EXPECT_EQ(profile->getPropNum(PropQuickSprint), 0);
    EXPECT_EQ(profile->getLevelPlayTime(4), 1);
    EXPECT_TRUE(profile->matchMode);
}

TEST_F(RunCommandsTest, InspectPrerunShowsTheScreenOnTheHubAndFollowsAPurchase) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect prerun"), ElementsAre("error: nothing to inspect named prerun"));
    GamedataUI* profile = GamedataUI::getInstance();
    profile->firstTitleOfLaunch = false;
    // A match run leaves this true on the shared profile, so it is set here and not assumed.
    profile->matchMode = false;
    profile->setreturnformfailorwin(false);
    // Exactly the price behind Button_Buy6, so the purchase must end at 0 coins; the single life
    // likewise ends at 0 after the start.
    profile->setCoinNum(300);
    profile->setLifeNum(1);
    StartSceneNEW* hub = StartSceneNEW::create();
    ASSERT_NE(hub, nullptr);
    engine::Director::instance().replaceScene(hub);
    // The level is chosen before the view opens, and the screen then reports it as LevelId.
    Global::getInstance()->setLevelId(4);
    hub->ShowView(ViewStart);
    host.execute("frames 20");
    runner::Answer answer = host.execute("inspect prerun");
    EXPECT_EQ(field(answer, "LevelId"), "4");
    EXPECT_EQ(field(answer, "coins"), "300");
    EXPECT_EQ(field(answer, "startPending"), "false");
    // Both arrays are indexed by slot, and the button numbers do not follow that order: slot 3 is
    // Button_Buy6 and slot 4 is Button_Buy5.
    const char* const buttons[] = {"Button_Buy2", "Button_Buy3", "Button_Buy4", "Button_Buy6", "Button_Buy5"};
    const char* const prices[] = {"3000", "10", "500", "300", "500"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(field(answer, std::to_string(i) + ".button"), std::string("\"") + buttons[i] + "\"");
        EXPECT_EQ(field(answer, std::to_string(i) + ".price"), prices[i]);
    }
    EXPECT_EQ(field(answer, "1.currency"), "\"diamonds\"");
    EXPECT_THAT(host.execute("tap Button_Buy6"), ElementsAre(::testing::StartsWith("ok tap Button_Buy6")));
    host.execute("frames 1");
    answer = host.execute("inspect prerun");
    EXPECT_EQ(field(answer, "coins"), "0");
    EXPECT_EQ(field(answer, "3.count"), "1");
    EXPECT_EQ(field(answer, "3.shown"), "\"1\"");
    // Buying also selects the prop for the run, with no further tap.
    EXPECT_EQ(field(answer, "3.carried"), "true");
    EXPECT_EQ(field(answer, "toast"), "\"花费300金币购买终极冲刺成功\"");
    EXPECT_THAT(host.execute("tap Button_Start"), ElementsAre(::testing::StartsWith("ok tap Button_Start")));
    // No frame has passed since the tap: the life is taken and the shield raised at once, while
    // the scene change waits.
    answer = host.execute("inspect prerun");
    EXPECT_EQ(field(answer, "startPending"), "true");
    EXPECT_EQ(field(answer, "touchShield"), "true");
    EXPECT_EQ(field(answer, "lives"), "0");
    // The back key does nothing while the start waits; 2.2 s later the run is on.
    EXPECT_THAT(host.runText("key back\nframes 131\nscene\nframes 1\nscene\n"),
                ElementsAre("ok key back", ::testing::StartsWith("ok frame="), "scene StartSceneNEW",
                            ::testing::StartsWith("ok frame="), "scene GameScene"));
    // Only the prop bought in slot 3 reaches the run.
    EXPECT_EQ(field(host.execute("inspect global"), "propSlot"), "{-1,-1,-1,3,-1}");
}

} // namespace
