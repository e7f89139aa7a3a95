// inspect dailyreward through the runner program: eight launches on eight
// days in a row, online (a loopback server giving each day's date), each a
// fresh process on the same save folder: the streak counts 1 to 7 and starts
// again, each day grants its reward, stamps the earlier days and marks its
// box; a damaged streak of 0 or 8 grants nothing.
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/tools/runner/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long kDay1 = 1728100000; // 2024-10-05

// The store's value of a key at the program's i-th "get KEY" (0 for a key not stored yet).
int stored(const std::string& out, const std::string& key, size_t i) {
    const std::vector<std::string> lines = programrun::linesStarting(out, key + " ");
    if (i >= lines.size()) return -1;
    const std::string& line = lines[i];
    return line.find(" int ") == std::string::npos ? 0 : std::stoi(line.substr(line.rfind(' ') + 1));
}

// The goods a reward changes at the i-th round of gets: coins, diamonds,
// quick sprints, shields, pet helpers.
std::vector<int> goods(const std::string& out, size_t i) {
    std::vector<int> g;
    for (const char* key : {"COIN_NUM", "DIAMOND_NUM", "PROPNUM1", "PROPNUM3", "PROPNUM4"}) g.push_back(stored(out, key, i));
    return g;
}

const char* const kGets = "get COIN_NUM\nget DIAMOND_NUM\nget PROPNUM1\nget PROPNUM3\nget PROPNUM4\n";

class DailyrewardInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::freshTempDir("runner_dailyreward");
        server.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
        programrun::writeServerConfig(save(), server.port());
    }
    void TearDown() override {
        server.stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Launch n (0 the first) on day n: the announcement's two pages closed,
    // then the reward inspected; `before` runs while page 1 is up.
    std::string launch(int n, const std::string& before = "") {
        const std::string date = "{\"year\":2024,\"month\":10,\"day\":" + std::to_string(5 + n) + "}";
        server.on("/Mirvash/Utils/GetDate", testsupport::HttpReply(200, date, "application/json"));
        const std::string script = "seconds 5\n" + before + kGets +
                                   "tap Button_NO\nseconds 0.6\ntap Button_NO\nseconds 0.6\ninspect dailyreward\n" +
                                   kGets + "quit\n";
        return programrun::run(dir / ("launch" + std::to_string(n)), save(), kDay1 + 86400L * n, 1, script);
    }

    fs::path save() const { return dir / "save"; }

    fs::path dir;
    testsupport::LoopbackServer server;
};

struct DayRow {
    int day;
    // What the day adds: coins, diamonds, quick sprints, shields, pet helpers.
    std::vector<int> adds;
    const char* stamps;
};

const DayRow kWeek[] = {
    {1, {1000, 0, 0, 0, 0}, "{0,0,0,0,0,0}"}, {2, {0, 0, 0, 2, 0}, "{1,0,0,0,0,0}"},
    {3, {0, 20, 0, 0, 0}, "{1,1,0,0,0,0}"},   {4, {0, 0, 2, 0, 0}, "{1,1,1,0,0,0}"},
    {5, {3000, 0, 0, 0, 0}, "{1,1,1,1,0,0}"}, {6, {0, 0, 0, 0, 2}, "{1,1,1,1,1,0}"},
    {7, {0, 30, 0, 0, 0}, "{1,1,1,1,1,1}"},   {1, {1000, 0, 0, 0, 0}, "{0,0,0,0,0,0}"},
};

TEST_F(DailyrewardInspectTest, EightDaysInARowCountTheStreakToSevenAndStartAgainEachGrantingItsReward) {
    for (int n = 0; n < 8; ++n) {
        const DayRow& row = kWeek[n];
        SCOPED_TRACE("launch " + std::to_string(n) + ", day " + std::to_string(row.day));
        const std::string out = launch(n);
        const auto seen = programrun::inspections(out);
        ASSERT_EQ(seen.size(), 1u) << out;
        const auto& reward = seen[0];
        EXPECT_EQ(programrun::value(reward, "day"), std::to_string(row.day));
        EXPECT_EQ(programrun::value(reward, "tag"), "100");
        EXPECT_EQ(programrun::value(reward, "z"), "5");
        EXPECT_EQ(programrun::value(reward, "stamps"), row.stamps);
        EXPECT_EQ(programrun::value(reward, "markerX"), programrun::value(reward, std::to_string(row.day - 1) + ".x"));
        // The two rounds of gets: before the reward showed and after.
        const std::vector<int> before = goods(out, 0), after = goods(out, 1);
        std::vector<int> added;
        for (size_t i = 0; i < after.size(); ++i) added.push_back(after[i] - before[i]);
        EXPECT_EQ(added, row.adds);
    }
}

TEST_F(DailyrewardInspectTest, ADamagedStreakOutsideTheWeekGrantsNothing) {
    launch(0);
    for (int damaged : {8, 0}) {
        SCOPED_TRACE(damaged);
        const int n = damaged == 8 ? 1 : 2;
        const std::string out = launch(n, "set CONTINUEDAY int " + std::to_string(damaged) + "\n");
        const auto seen = programrun::inspections(out);
        ASSERT_EQ(seen.size(), 1u) << out;
        EXPECT_EQ(programrun::value(seen[0], "day"), std::to_string(damaged));
        EXPECT_EQ(programrun::value(seen[0], "stamps"), "{0,0,0,0,0,0}");
        EXPECT_EQ(goods(out, 1), goods(out, 0));
    }
}

} // namespace
