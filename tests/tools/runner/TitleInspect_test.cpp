// inspect title and the start-up pop-up chain through the runner program: a
// first launch, a second launch on the same day and a launch on the next day,
// online (a loopback server) and offline (nothing listening), each a fresh
// process on the same save folder; then the start button leads to the level map.
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/tools/runner/ProgramRunner.h"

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

// One run of the program on the save folder, the script on standard input; its standard output.
std::string runProgram(const fs::path& work, const fs::path& save, long clock, const std::string& script) {
    return programrun::run(work, save, clock, 3, script);
}

using programrun::writeServerConfig;

// The fields of the answers to "inspect title", one map per inspect, in order.
std::vector<std::map<std::string, std::string>> inspections(const std::string& out) {
    std::vector<std::map<std::string, std::string>> all;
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

// The button that closes the dialog of a step.
const char* closer(const std::string& step) {
    if (step == "\"offline\"" || step == "\"newVersion\"" || step == "\"dailyReward\"") return "Button_OK";
    if (step == "\"competitionReward\"") return "Button_GOT";
    return "Button_NO";
}

class TitleInspectTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::freshTempDir("runner_title"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // One launch: waits for the chain, closes its dialogs one by one (each
    // inspected), then taps the start button. The steps shown, as
    // "step tag parent class".
    std::vector<std::string> launch(const std::string& name, long clock, std::string* tail = nullptr) {
        fs::path work = dir / name;
        fs::create_directories(work);
        std::vector<std::string> steps;
        std::string script = "seconds 5\ninspect title\n";
        // A first run learns the dialogs one at a time; each later run closes one more.
        for (int round = 0; round < 8; ++round) {
            fs::remove_all(save_copy());
            fs::copy(save(), save_copy(), fs::copy_options::recursive);
            const std::string out = runProgram(work, save_copy(), clock, script + "quit\n");
            auto seen = inspections(out);
            if (seen.empty()) break;
            auto& last = seen.back();
            const int count = std::stoi(last["steps"]);
            steps.clear();
            for (int i = 0; i < count; ++i) {
                const std::string at = std::to_string(i) + ".";
                steps.push_back(last[at + "step"] + " " + last[at + "tag"] + " " + last[at + "parent"] + " " +
                                last[at + "class"]);
            }
            EXPECT_EQ(last["shield"], "false") << out;
            const std::string current = count ? last[std::to_string(count - 1) + ".step"] : "";
            const bool open = count && last[std::to_string(count - 1) + ".open"] == "true";
            if (!open) break;
            if (current == "\"packOffer\"") {
                // The offer covers the title and swallows its touches: decline it
                // (the haohua panel online, the chaozhi panel offline).
                script += last["online"] == "true" ? "tap Button_NOhaohua\n" : "tap Button_NOchaozhi\n";
                script += "seconds 0.6\n";
                break;
            }
            script += std::string("tap ") + closer(current) + "\nseconds 0.6\ninspect title\n";
        }
        // The real launch, on the save folder itself: the same closes, then the start button.
        const std::string out = runProgram(work, save(), clock, script + "tap Button_maoxian\nframes 2\nscene\ntree 1\n");
        if (tail) *tail = out;
        return steps;
    }

    fs::path save() const { return dir / "save"; }
    fs::path save_copy() const { return dir / "save_try"; }

    fs::path dir;
};

constexpr long kDay1 = 1728100000; // 2024-10-05
constexpr long kDay2 = kDay1 + 86400;

TEST_F(TitleInspectTest, OnlineLaunchesShowTheirStepsAndTheStartButtonReachesTheLevelMap) {
    testsupport::LoopbackServer server;
    server.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
    server.on("/Mirvash/Utils/GetDate",
              testsupport::HttpReply(200, "{\"year\":2024,\"month\":10,\"day\":5}", "application/json"));
    writeServerConfig(save(), server.port());

    std::string out;
    EXPECT_EQ(launch("first", kDay1, &out),
              (std::vector<std::string>{"\"announcement1\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"announcement2\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"dailyReward\" 100 \"hub\" \"FirstLandLayer\""}));
    EXPECT_NE(out.find("scene StartSceneNEW\nStartSceneNEW name= tag=-1 z=0 pos=(0,0) visible=1\n"
                       "  LevelSelection name= tag=8 z=1"),
              std::string::npos)
        << out;

    EXPECT_EQ(launch("same day", kDay1 + 3600),
              (std::vector<std::string>{"\"announcement1\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"announcement2\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"packOffer\" 111 \"hub\" \"PackageLayer\""}));

    server.on("/Mirvash/Utils/GetDate",
              testsupport::HttpReply(200, "{\"year\":2024,\"month\":10,\"day\":6}", "application/json"));
    EXPECT_EQ(launch("next day", kDay2, &out),
              (std::vector<std::string>{"\"announcement1\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"announcement2\" 1808 \"hub\" \"NoticeLayer\"",
                                        "\"dailyReward\" 100 \"hub\" \"FirstLandLayer\"",
                                        "\"packOffer\" 111 \"hub\" \"PackageLayer\""}));
    EXPECT_NE(out.find("  LevelSelection name= tag=8 z=1"), std::string::npos) << out;
}

TEST_F(TitleInspectTest, OfflineLaunchesShowTheNoticeFirstAndNoDailyRewardWithoutTheServersDate) {
    writeServerConfig(save(), testsupport::LoopbackServer::closedPort());
    const std::vector<std::string> notice = {"\"offline\" 111 \"title\" \"NoConnectLayer\"",
                                             "\"announcement1\" 1080 \"title\" \"NoticeLayer\"",
                                             "\"announcement2\" 1808 \"title\" \"NoticeLayer\""};
    std::string out;
    EXPECT_EQ(launch("first", kDay1, &out), notice);
    EXPECT_NE(out.find("  LevelSelection name= tag=8 z=1"), std::string::npos) << out;
    std::vector<std::string> later = notice;
    later.push_back("\"packOffer\" 111 \"title\" \"PackageLayer\"");
    EXPECT_EQ(launch("same day", kDay1 + 3600), later);
    EXPECT_EQ(launch("next day", kDay2), later);
}

} // namespace
