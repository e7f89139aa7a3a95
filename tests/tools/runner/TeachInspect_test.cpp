// inspect teach and the new player's way into level 1 through the runner
// program, on a fresh save folder with no server: the tutorial question on
// the level map, then either the pre-run screen and a run of level 1, or the
// tutorial run after its fade.
#include "tests/support/TempDir.h"
#include "tests/tools/runner/ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool has(const std::vector<std::string>& answers, const std::string& line) {
    for (const std::string& a : answers) {
        if (a == line) return true;
    }
    return false;
}

// Offline: the start-up chain's message, announcement and pack offer closed,
// then the start button and level 1.
const char* const kToTheQuestion =
    "seconds 5\ntap Button_OK\nseconds 0.6\ntap Button_NO\nseconds 0.6\ntap Button_NO\nseconds 0.6\n"
    "tap Button_maoxian\nseconds 1\ntap Button_level01\nseconds 1\n";

class TeachInspectTest : public ::testing::Test {
protected:
    void SetUp() override { work_ = testsupport::freshTempDir("teachhost"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    fs::path work_;
};

TEST_F(TeachInspectTest, NoLeadsToThePreRunScreenAndARunOfLevelOne) {
    const std::vector<std::string> answers = lines(runProgram(
        work_, std::string(kToTheQuestion) +
                   "inspect teach\ntap Button_NO\nseconds 1\nscene\ninspect teach\ninspect levelmap\n"
                   "get IS_TEACH\ninspect global\ntap Button_Start\nseconds 2.3\nscene\n"));
    for (const char* line : {"field dialog \"TeachTip\"", "field z 5", "field dimmer 150", "field rootY 240",
                             "field rootScale 1", "field figure \"xiaoxiadaiji\"", "field leaving false",
                             "error: nothing to inspect named teach", "error: nothing to inspect named levelmap",
                             "IS_TEACH bool false", "field LevelId 1", "scene GameScene"}) {
        EXPECT_TRUE(has(answers, line)) << line;
    }
    // The pre-run screen opened in the hub before the run.
    const auto at = std::find(answers.begin(), answers.end(), "scene StartSceneNEW");
    EXPECT_NE(at, answers.end());
}

TEST_F(TeachInspectTest, OkLeadsToTheTutorialRunAfterTheFade) {
    const std::vector<std::string> answers = lines(runProgram(
        work_, std::string(kToTheQuestion) +
                   "tap Button_OK\nseconds 0.2\ninspect teach\nseconds 0.1\nscene\ninspect global\n"
                   "seconds 2\nscene\ninspect teach\n"));
    for (const char* line : {"field rootY 1040", "field leaving true", "scene GameScene", "field LevelId 0",
                             "field GameMode 0", "field propSlot {-1,-1,-1,-1,-1}",
                             "error: nothing to inspect named teach"}) {
        EXPECT_TRUE(has(answers, line)) << line;
    }
}

} // namespace
