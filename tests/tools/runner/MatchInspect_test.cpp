// inspect match and inspect ranking: a whole competition run through the host
// against a loopback game server: the start, a bonus stage, a death, the
// tally, the score post, the competition screen it returns to and the
// rankings opened from the title afterwards.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "run/GameScene.h"
#include "online/HTTPManager.h"
#include "online/ServerConfig.h"
#include "tests/support/LoopbackServer.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace {

class MatchInspectTest : public RunHostFixture {
protected:
    MatchInspectTest() : RunHostFixture("runner_match") {}

    void SetUp() override {
        RunHostFixture::SetUp();
        engine::Random::seed(1);
        engine::Clock::setFixed(1700000000);
        AppDelegate::registerMenuHooks();
        AppDelegate::registerCollectionHooks();
        AppDelegate::registerPackageHooks();
        AppDelegate::registerOnlineHooks();
        server_.setDefaultReply(testsupport::HttpReply(200, "{\"ret\":0}", "application/json"));
        ServerConfig& config = ServerConfig::getInstance();
        config.resetToDefaults();
        ASSERT_TRUE(config.setServer(ServerConfig::Game, "127.0.0.1", server_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Statistics, "127.0.0.1", server_.port()));
        ASSERT_TRUE(config.setServer(ServerConfig::Configuration, "127.0.0.1", server_.port()));
        HTTPManager::getInstance()->online = true;
        HTTPManager::getInstance()->registered = true;
    }
    void TearDown() override {
        ServerConfig::getInstance().resetToDefaults();
        RunHostFixture::TearDown();
    }

    // Runs one second at a time, up to limit seconds, until the HUD's bonus-stage flag reads want.
    static bool runUntilBonusStage(runner::ScriptHost& host, bool want, int limit) {
        for (int k = 0; k < limit; ++k) {
            if ((field(host.execute("inspect hud"), "uiRewardLevel") == "true") == want) return true;
            host.execute("seconds 1");
        }
        return false;
    }

    testsupport::LoopbackServer server_;
};

// A prefix with a number after it ("L36").
std::string numbered(const char* prefix, int n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

// A text as the host prints it, in quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    out += text;
    out += "\"";
    return out;
}

// The fields of one inspect answer by name.
std::map<std::string, std::string> fields(const runner::Answer& answer) {
    std::map<std::string, std::string> out;
    for (const std::string& line : answer) {
        if (line.rfind("field ", 0) != 0) continue;
        const size_t space = line.find(' ', 6);
        out[line.substr(6, space - 6)] = line.substr(space + 1);
    }
    return out;
}

TEST_F(MatchInspectTest, AWholeCompetitionRunPostsItsScoreAndTheBoardsFillFromTheReplies) {
    server_.on("/Mirvash/Match/EventInfo", testsupport::HttpReply(200, R"({"ret":0,"title":"冬季杯","notice":"n",
        "reward":"r"})", "application/json"));
    // The player ninth: the top three come from their own request, the player's neighbours from this one.
    server_.on("/Mirvash/Match/RankReference", testsupport::HttpReply(200, R"({"ret":0,"myrank":9,"list":[
        {"name":"k4","rank":4,"face":1,"score":90000},{"name":"k5","rank":5,"face":2,"score":88000},
        {"name":"k6","rank":6,"face":3,"score":86000},{"name":"k7","rank":7,"face":4,"score":84000},
        {"name":"k8","rank":8,"face":44,"score":83000},{"name":"me","rank":9,"face":6,"score":81720}]})",
                                                                        "application/json"));
    server_.on("/Mirvash/Match/RankRange", testsupport::HttpReply(200, R"({"ret":0,"list":[
        {"name":"t1","rank":1,"face":7,"score":99000},{"name":"t2","rank":2,"face":0,"score":98000},
        {"name":"t3","rank":3,"face":5,"score":97000}]})", "application/json"));
    // The level board: the player fortieth among ten entries, five before and four after.
    std::string level = R"({"ret":0,"myrank":40,"list":[)";
    for (int k = 0; k < 10; ++k) {
        if (k) level += ",";
        level += R"({"name":")";
        level += k == 5 ? std::string("me") : numbered("L", 35 + k);
        level += R"(","rank":)";
        level += std::to_string(35 + k);
        level += R"(,"face":)";
        level += std::to_string(k % 8);
        level += R"(,"score":)";
        level += std::to_string(5000 - 10 * k);
        level += "}";
    }
    server_.on("/Mirvash/Story/RankReference", testsupport::HttpReply(200, level + "]}", "application/json"));
    // The announcement is switched off, so the title's chain stays short.
    server_.on("/GameARGV/ARGV", testsupport::HttpReply(200, R"({"ret":0,"popNotice":0,"version":1})",
                                                        "application/json"));
    runner::ScriptHost host(app);
    // The first loading pass of a new player, who has since chosen a nickname.
    GamedataUI::getInstance()->_initdata();
    host.runText("set IS_FIRST_GAME bool false\nset CHANGE_NAME_COUNT int 1\nset ISLOGIN bool true\n"
                 "set MATCHSCORE int 10\n");

    // The start, and the bonus stage at 1400 m.
    EXPECT_THAT(host.runText("run 5 match\ntap Button_skip\n"),
                ::testing::ElementsAre("ok run 5 match", "ok tap Button_skip at (400,240)"));
    ASSERT_TRUE(runUntilBonusStage(host, true, 200));
    EXPECT_EQ(field(host.execute("inspect play"), "rewardLevel"), "true");
    ASSERT_TRUE(runUntilBonusStage(host, false, 60));
    EXPECT_EQ(field(host.execute("inspect play"), "rewardLevel"), "false");

    // A death (the sample course has nothing that kills): pet 5 gives its life first.
    host.execute("requests");
    Global::getInstance()->gameScene->gameFail();
    host.execute("seconds 8");
    EXPECT_EQ(field(host.execute("inspect death"), "state"), "\"alive\"");
    // The second one ends on the tally; each death posted the score that beat the best.
    Global::getInstance()->gameScene->gameFail();
    host.execute("seconds 4");
    const auto death = fields(host.execute("inspect death"));
    EXPECT_EQ(death.at("deathScreen"), "\"AccountLayer\"");
    const auto tally = fields(host.execute("inspect tally"));
    EXPECT_EQ(tally.at("newBest"), "true");
    const std::string score = tally.at("score").substr(1, tally.at("score").size() - 2);
    const runner::Answer posted = host.execute("requests");
    ASSERT_FALSE(posted.empty());
    const std::string report = "{\"gameid\":28,\"channel\":\"qv\",\"accountid\":199528566,\"score\":" + score + "}";
    EXPECT_NE(std::find(posted.begin(), posted.end(),
                        "request POST " + server_.url("/Mirvash/Match/RankUpdate?data=" + report) + " body=" + report),
              posted.end());

    // Closing the tally ends the run: the loading pass, then the competition screen from the replies.
    host.execute("tap Button_close");
    host.execute("seconds 15");
    EXPECT_THAT(host.execute("scene"), ::testing::ElementsAre("scene StartSceneNEW"));
    const auto match = fields(host.execute("inspect match"));
    EXPECT_EQ(match.at("event"), "\"冬季杯\"");
    EXPECT_EQ(match.at("myMatchRank"), "9");
    EXPECT_EQ(match.at("matchBoardLayout"), "true");
    EXPECT_EQ(match.at("start"), "true");
    const struct {
        const char* rank;
        const char* name;
        const char* face;
        const char* own;
    } matchRows[6] = {{"\"\"", "\"t1\"", "7", "false"}, {"\"\"", "\"t2\"", "0", "false"},
                      {"\"\"", "\"t3\"", "5", "false"}, {"\"7\"", "\"k7\"", "4", "false"},
                      {"\"8\"", "\"k8\"", "-1", "false"}, {"\"9\"", "\"me\"", "6", "true"}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const std::string at = std::to_string(r) + ".";
        EXPECT_EQ(match.at(at + "rank"), matchRows[r].rank);
        EXPECT_EQ(match.at(at + "name"), matchRows[r].name);
        EXPECT_EQ(match.at(at + "face"), matchRows[r].face);
        EXPECT_EQ(match.at(at + "own"), matchRows[r].own);
    }

    // Back to the title (its pack offer declined), and the rankings from its side menu.
    host.runText("tap Button_Return\nseconds 2\ntap Button_NOhaohua\nseconds 1\n");
    EXPECT_EQ(host.execute("tap Button_rank")[0].rfind("ok tap Button_rank", 0), 0u);
    host.execute("seconds 1");
    auto board = fields(host.execute("inspect ranking"));
    EXPECT_EQ(board.at("tag"), "13");
    EXPECT_EQ(board.at("board"), "\"level\"");
    EXPECT_EQ(board.at("lock"), "false");
    EXPECT_EQ(board.at("levelBoardLayout"), "2");
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const std::string at = std::to_string(r) + ".";
        EXPECT_EQ(board.at(at + "rank"), quoted(std::to_string(36 + r)));
        EXPECT_EQ(board.at(at + "name"), quoted(r == 4 ? std::string("me") : numbered("L", 36 + r)));
        EXPECT_EQ(board.at(at + "face"), std::to_string((1 + r) % 8));
        EXPECT_EQ(board.at(at + "own"), r == 4 ? "true" : "false");
        EXPECT_EQ(board.at(at + "gray"), r == 4 ? "false" : "true");
    }
    host.execute("tap Button_zhengba");
    board = fields(host.execute("inspect ranking"));
    EXPECT_EQ(board.at("board"), "\"match\"");
    EXPECT_EQ(board.at("markA"), "true");
    EXPECT_EQ(board.at("5.name"), "\"me\"");
    EXPECT_EQ(board.at("5.own"), "true");
    EXPECT_EQ(board.at("3.gray"), "true");
    EXPECT_EQ(board.at("4.gray"), "true");
    EXPECT_EQ(board.at("0.crown"), "true");
}

} // namespace
