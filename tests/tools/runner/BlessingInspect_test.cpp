// inspect blessing, help and about through the runner program: a fresh
// profile offline walks from the title to the pre-run screen of level 1 and
// draws the lucky blessing (refused at 99 coins, drawn at 100, the outcome
// and its effect agreeing for each seed, the same bytes for the same seed);
// level 3 before its first start draws for free; the side menu's help replays
// the tutorial and its about closes.
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/tools/runner/ProgramRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Block = std::vector<std::pair<std::string, std::string>>;

constexpr long kClock = 1728100000; // 2024-10-05

// The offline start-up chain of a fresh profile, closed by taps.
const char* const kToTheTitle =
    "seconds 5\ntap Button_OK\nseconds 0.6\ntap Button_NO\nseconds 0.6\ntap Button_NO\nseconds 0.6\n";
// On to the pre-run screen of level 1 (declining the tutorial).
const char* const kToLevel1 = "tap Button_maoxian\ntap Button_level01\ntap Button_NO\nseconds 1\n";

class BlessingInspectTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::freshTempDir("runner_blessing"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A fresh offline save folder for each run.
    std::string run(const std::string& name, long seed, const std::string& script) {
        const fs::path save = dir / name / "save";
        fs::remove_all(save);
        programrun::writeServerConfig(save, testsupport::LoopbackServer::closedPort());
        return programrun::run(dir / name, save, kClock, seed, script + "quit\n");
    }

    fs::path dir;
};

// What outcome k adds to a profile that held nothing, as one field of inspect blessing.
std::pair<std::string, std::string> effectOf(int k) {
    static const std::map<int, std::pair<std::string, std::string>> effects = {
        {1, {"props", "{1,0,0,0,0}"}},           {2, {"props", "{0,0,0,0,1}"}},
        {3, {"props", "{0,0,1,0,0}"}},           {4, {"props", "{0,1,0,0,0}"}},
        {5, {"props", "{0,0,0,1,0}"}},           {6, {"caiguaibeishu", "3"}},
        {7, {"bonusbeishu", "3"}},               {8, {"scoreadd", "5"}},
        {9, {"scoreadd", "10"}},                 {10, {"scoreadd", "20"}},
        {11, {"petTrial", "{0,0,0,0,0,1,0,0,0,0}"}}, {12, {"petTrial", "{0,0,0,1,0,0,0,0,0,0}"}},
        {13, {"roleRideTrial", "{1,0,0,0}"}},    {14, {"roleRideTrial", "{0,1,0,0}"}},
        {15, {"roleRideTrial", "{0,0,1,0}"}},    {16, {"roleRideTrial", "{0,0,0,1}"}},
    };
    auto it = effects.find(k);
    return it == effects.end() ? std::pair<std::string, std::string>{"outcome", "none"} : it->second;
}

std::vector<Block> blocks(const std::string& out) { return programrun::inspections(out); }

TEST_F(BlessingInspectTest, NinetyNineCoinsAreRefusedAHundredDrawAndTheOutcomeShowsItsEffect) {
    const std::string script = std::string(kToTheTitle) + kToLevel1 +
                               "set COIN_NUM int 99\ntap Button_Buy1\ninspect blessing\nframes 1\ninspect prerun\n"
                               "tap Button_NOchaozhi\nseconds 0.6\n"
                               "set COIN_NUM int 100\ntap Button_Buy1\ninspect blessing\n"
                               "seconds 1.5\ninspect blessing\nseconds 0.2\ninspect blessing\n";
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        const std::string out = run("seed" + std::to_string(seed), seed, script);
        const std::vector<Block> seen = blocks(out);
        ASSERT_EQ(seen.size(), 5u) << out;
        // Refused: the coins stay and the offline offer opens.
        EXPECT_EQ(programrun::value(seen[0], "coins"), "99");
        EXPECT_EQ(programrun::value(seen[0], "drawing"), "false");
        EXPECT_EQ(programrun::value(seen[1], "offer"), "1");
        EXPECT_EQ(programrun::value(seen[1], "toast"), "\"\"");
        // Drawn: 100 coins taken, the armature flies under the shield.
        EXPECT_EQ(programrun::value(seen[2], "coins"), "0");
        EXPECT_EQ(programrun::value(seen[2], "drawing"), "true");
        EXPECT_EQ(programrun::value(seen[2], "touchShield"), "true");
        EXPECT_EQ(programrun::value(seen[2], "armatureVisible"), "true");
        EXPECT_EQ(programrun::value(seen[2], "outcome"), "0");
        EXPECT_EQ(programrun::value(seen[3], "drawing"), "true");
        // 1.6 s after the press: the outcome shows and the shield is down.
        const Block& done = seen[4];
        EXPECT_EQ(programrun::value(done, "drawing"), "false");
        EXPECT_EQ(programrun::value(done, "touchShield"), "false");
        const int k = std::stoi(programrun::value(done, "outcome"));
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 16);
        const auto [name, expected] = effectOf(k);
        EXPECT_EQ(programrun::value(done, name), expected) << "outcome " << k;
        // The same seed gives the same bytes.
        if (seed == 1) {
            EXPECT_EQ(run("again", seed, script), out);
        }
    }
}

TEST_F(BlessingInspectTest, Level3BeforeItsFirstStartDrawsOutcome13ForFree) {
    const std::string script = std::string(kToTheTitle) +
                               "set LV_LOCK2 bool true\nset COIN_NUM int 40\n"
                               "tap Button_maoxian\ntap Button_level03\nseconds 1\n"
                               "inspect prerun\ntap Button_Buy1\ninspect blessing\nseconds 1.7\ninspect blessing\n";
    const std::string out = run("free", 1, script);
    const std::vector<Block> seen = blocks(out);
    ASSERT_EQ(seen.size(), 3u) << out;
    EXPECT_EQ(programrun::value(seen[0], "LevelId"), "3");
    EXPECT_EQ(programrun::value(seen[0], "teachGuide"), "true");
    EXPECT_EQ(programrun::value(seen[1], "coins"), "40");
    EXPECT_EQ(programrun::value(seen[1], "roleRideTrial"), "{1,0,0,0}");
    EXPECT_EQ(programrun::value(seen[1], "buttonOn"), "false");
    EXPECT_EQ(programrun::value(seen[1], "drawing"), "true");
    EXPECT_EQ(programrun::value(seen[2], "outcome"), "13");
    EXPECT_EQ(programrun::value(seen[2], "touchShield"), "false");
    EXPECT_EQ(programrun::value(seen[2], "coins"), "40");
}

TEST_F(BlessingInspectTest, HelpOpensOnTheTitleClosesAndReplaysTheTutorialWithoutItems) {
    const std::string script = std::string(kToTheTitle) +
                               "tap Button_help\nseconds 0.3\ninspect help\ntap Button_OK\nseconds 0.4\ninspect help\n"
                               "tap Button_about\nseconds 0.3\ninspect about\ntap Button_OK\nseconds 0.4\ninspect about\n"
                               "tap Button_help\nseconds 0.3\ntap Button_Teach\nseconds 2.1\nscene\ninspect global\n";
    const std::string out = run("help", 1, script);
    const std::vector<Block> seen = blocks(out);
    ASSERT_EQ(seen.size(), 3u) << out;
    EXPECT_EQ(programrun::value(seen[0], "tag"), "102");
    EXPECT_EQ(programrun::value(seen[0], "z"), "2");
    EXPECT_EQ(programrun::value(seen[0], "clipping"), "true");
    EXPECT_EQ(programrun::value(seen[0], "barY"), programrun::value(seen[0], "barStartY"));
    EXPECT_EQ(programrun::value(seen[1], "tag"), "101");
    EXPECT_NE(out.find("error: nothing to inspect named help"), std::string::npos) << out;
    EXPECT_NE(out.find("error: nothing to inspect named about"), std::string::npos) << out;
    EXPECT_NE(out.find("scene GameScene"), std::string::npos) << out;
    EXPECT_EQ(programrun::value(seen[2], "LevelId"), "0");
    EXPECT_EQ(programrun::value(seen[2], "GameMode"), "0");
    EXPECT_EQ(programrun::value(seen[2], "propSlot"), "{-1,-1,-1,-1,-1}");
}

} // namespace
