// inspect teachstep and the tutorial level played by taps through the runner
// program, on a fresh save folder with no server: the tutorial question, the
// level 0 run whose six steps each stop the run until their own control, and
// the tutorial-finish dialog in the hub at its end. In process: the host's
// `run 0` hand-off carries no items and spends none.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "tests/support/TempDir.h"
#include "tests/tools/runner/ProgramRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run of the program on a fresh save folder, the script on standard input; its standard output.
std::string runProgram(const fs::path& work, const std::string& script) {
    return programrun::run(work, work / "save", 1700000000, 1, script);
}

using Fields = std::map<std::string, std::string>;

// The fields of each inspect answer, in order; other answers end one.
std::vector<Fields> inspections(const std::string& out) {
    std::vector<Fields> all;
    std::istringstream lines(out);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("field ", 0) != 0) {
            inside = false;
            continue;
        }
        if (!inside) all.emplace_back();
        inside = true;
        const size_t space = line.find(' ', 6);
        all.back()[line.substr(6, space - 6)] = line.substr(space + 1);
    }
    return all;
}

bool hasLine(const std::string& out, const std::string& line) {
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);) {
        if (l == line) return true;
    }
    return false;
}

// Two inspects in a row read as one: a scene answer parts them.
// Offline start-up chain closed, the level map, level 1's tutorial question,
// its OK, the fade into the run and the intro skipped.
const char* const kIntoTheTutorial =
    "seconds 5\ntap Button_OK\nseconds 0.6\ntap Button_NO\nseconds 0.6\ntap Button_NO\nseconds 0.6\n"
    "tap Button_maoxian\ntap Button_level01\nseconds 1\ntap Button_OK\nseconds 3\nscene\ntap Button_skip\n"
    "inspect global\nscene\n";

// Each step: the wrong control tried first (the step must go on waiting),
// then the step's own; the next step's pick-up comes within two seconds.
struct Step {
    int index;
    const char* waitsFor;
    const char* picture;
    const char* hint;
    bool arrow;
    const char* wrong;
    const char* right;
    int after;
};

const Step kSteps[] = {
    {1, "\"Button_down\"", "\"jiaoxue01.jpg\"", "\"button_down.png\"", true, "tap Button_up", "tap Button_down", -1},
    {2, "\"Button_up\"", "\"jiaoxue02.jpg\"", "\"button_up.png\"", true, "tap Button_down", "tap Button_up", -2},
    {3, "\"Button_up\"", "\"jiaoxue03.jpg\"", "\"button_up.png\"", true, "tap Button_down", "tap Button_up", -3},
    {4, "\"Button_up\"", "\"jiaoxue03.jpg\"", "\"button_up.png\"", true, "tap Button_down", "tap Button_up", -4},
    {5, "\"touch\"", "\"jiaoxue04.jpg\"", "\"\"", false, "tap Button_pause", "touch began 400 240\ntouch ended 400 240",
     -5},
    // A touch on the dead jump button reaches the full-screen touch below it.
    {6, "\"touch\"", "\"jiaoxue05.jpg\"", "\"\"", false, "tap Button_pause", "tap Button_up", -6},
};

class TeachStepInspectTest : public ::testing::Test {
protected:
    void SetUp() override { work_ = testsupport::freshTempDir("teachstephost"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    fs::path work_;
};

TEST_F(TeachStepInspectTest, TheTutorialPlaysByItsControlsFromTheQuestionToTheFinishDialog) {
    std::string script = kIntoTheTutorial;
    script += "inspect teachstep\n";
    for (const Step& step : kSteps) {
        script += "seconds 2\ninspect teachstep\n";
        script += std::string(step.wrong) + "\nseconds 0.5\ninspect teachstep\n";
        script += std::string(step.right) + "\nframes 1\ninspect teachstep\n";
    }
    // The course's end, the clear and the way straight back to the hub.
    script += "seconds 8\nscene\ninspect teach\nscene\ninspect profile\n";
    // Again: another tutorial run, from its start.
    script += "tap Button_Again\nseconds 3\nscene\ntap Button_skip\ninspect teachstep\n";
    const std::string out = runProgram(work_, script);
    EXPECT_TRUE(hasLine(out, "scene GameScene"));
    std::vector<Fields> all = inspections(out);
    ASSERT_EQ(all.size(), 2u + 3 * std::size(kSteps) + 3);
    EXPECT_EQ(all[0]["LevelId"], "0");
    EXPECT_EQ(all[0]["propSlot"], "{-1,-1,-1,-1,-1}");
    // Before the first pick-up: nothing shows and the jump button is dead.
    EXPECT_EQ(all[1]["teachLv"], "true");
    EXPECT_EQ(all[1]["teachLvIndex"], "0");
    EXPECT_EQ(all[1]["paused"], "false");
    EXPECT_EQ(all[1]["upEnabled"], "false");
    EXPECT_EQ(all[1]["imageUp"], "false");
    EXPECT_EQ(all[1]["imageDown"], "false");
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& step = kSteps[i];
        const std::string at = "step " + std::to_string(step.index);
        for (size_t k : {2 + 3 * i, 3 + 3 * i}) {
            Fields& waiting = all[k];
            EXPECT_EQ(waiting["teachLvIndex"], std::to_string(step.index)) << at << " " << k;
            EXPECT_EQ(waiting["waitsFor"], step.waitsFor) << at;
            EXPECT_EQ(waiting["paused"], "true") << at;
            EXPECT_EQ(waiting["picture"], step.picture) << at;
            EXPECT_EQ(waiting["hint"], step.hint) << at;
            EXPECT_EQ(waiting["arrow"], step.arrow ? "true" : "false") << at;
            EXPECT_EQ(waiting["dimmer"], "155") << at;
        }
        Fields& done = all[4 + 3 * i];
        EXPECT_EQ(done["teachLvIndex"], std::to_string(step.after)) << at;
        EXPECT_EQ(done["paused"], "false") << at;
        EXPECT_EQ(done["picture"], "\"\"") << at;
        EXPECT_EQ(done["dimmer"], "-1") << at;
    }
    // After the last step both buttons work for the rest of the run.
    EXPECT_EQ(all[4 + 3 * 5]["upEnabled"], "true");
    EXPECT_EQ(all[4 + 3 * 5]["downEnabled"], "true");
    EXPECT_TRUE(hasLine(out, "scene StartSceneNEW"));
    Fields& finish = all[all.size() - 3];
    EXPECT_EQ(finish["dialog"], "\"TeachFinish\"");
    EXPECT_EQ(finish["tag"], "15");
    Fields& profile = all[all.size() - 2];
    EXPECT_EQ(profile["showTeachFinish"], "false");
    EXPECT_EQ(profile["firstTitleOfLaunch"], "false");
    Fields& again = all.back();
    EXPECT_EQ(again["teachLv"], "true");
    EXPECT_EQ(again["teachLvIndex"], "0");
    EXPECT_EQ(again["paused"], "false");
}

class TeachStepHostTest : public RunHostFixture {
protected:
    TeachStepHostTest() : RunHostFixture("runner_teachstep") {}
};

TEST_F(TeachStepHostTest, TheHostsTutorialRunCarriesNoItemsAndSpendsNone) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setPropNum(PropLifeRelay, 1);
    profile->setPropNum(PropShield, 2);
    profile->setPropNum(PropQuickSprint, 1);
    profile->setPropNum(PropPetHelpers, 3);
    profile->setPropNum(PropUltimateSprint, 1);
    runner::ScriptHost host(app);
    // Outside a run there is no step to read.
    EXPECT_THAT(host.execute("inspect teachstep"), ::testing::ElementsAre("error: nothing to inspect named teachstep"));
    EXPECT_THAT(host.execute("run 0 adventure"), ::testing::ElementsAre("ok run 0 adventure"));
    EXPECT_EQ(field(host.execute("inspect global"), "propSlot"), "{-1,-1,-1,-1,-1}");
    EXPECT_EQ(profile->getPropNum(PropShield), 2);
    EXPECT_EQ(profile->getPropNum(PropQuickSprint), 1);
    EXPECT_EQ(profile->getPropNum(PropPetHelpers), 3);
    host.execute("tap Button_skip");
    const runner::Answer step = host.execute("inspect teachstep");
    EXPECT_EQ(field(step, "teachLv"), "true");
    EXPECT_EQ(field(step, "teachLvIndex"), "0");
}

// A competition run with every pet slot taken: the course's first spirit ball
// starts the frenzy, whose enemy waves bring the guide while the player's
// frenzy counter is at most 9; the frenzy's end takes it away.
TEST_F(TeachStepHostTest, TheFrenzyGuideComesWithTheWavesAndGoesWithTheFrenzy) {
    GamedataUI* profile = GamedataUI::getInstance();
    const int runPets[] = {0, 1, 2, 3};
    for (int slot = 0; slot < 4; ++slot) profile->setPetRunCase(slot, runPets[slot]);
    profile->setPetFlyCase(0, 4);
    profile->setPetFlyCase(1, 5);
    runner::ScriptHost host(app);
    host.runText("run 2 match\ntap Button_skip\n");
    bool shown = false;
    for (int second = 0; second < 20 && !shown; ++second) {
        host.execute("seconds 0.5");
        shown = field(host.execute("inspect teachstep"), "crazyGuide") == "\"baozouzhiyin\"";
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(field(host.execute("inspect hero"), "frenzy"), "true");
    EXPECT_EQ(field(host.execute("inspect teachstep"), "baozouNum"), "1");
    EXPECT_THAT(host.execute("get BAOZOUJISHU"), ::testing::ElementsAre("BAOZOUJISHU int 1"));
    bool gone = false;
    for (int second = 0; second < 30 && !gone; ++second) {
        host.execute("seconds 0.5");
        gone = field(host.execute("inspect teachstep"), "crazyGuide") == "\"\"";
    }
    EXPECT_TRUE(gone);
    // Gone with the frenzy sprint, not before.
    EXPECT_EQ(field(host.execute("inspect hero"), "buff.frenzySprint.secondsLeft"), "");
}

} // namespace
