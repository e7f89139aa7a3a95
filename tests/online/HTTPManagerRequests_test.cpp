#include "tests/online/OnlineTestFixture.h"

#include "app/BasicLayer.h"
#include "app/ResourceTables.h"
#include "engine/core/Random.h"

#include <functional>

namespace {

using Request = testsupport::RecordedRequest;

class HTTPManagerRequestTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        for (testsupport::LoopbackServer* server : {&game_, &stats_, &conf_}) {
            server->setDefaultReply(testsupport::HttpReply(200, "{}", "application/json"));
        }
    }

    // Sends one request and returns what the server saw.
    static Request sendOne(testsupport::LoopbackServer& server, const std::function<void()>& send) {
        send();
        EXPECT_TRUE(server.waitForRequests(1));
        EXPECT_TRUE(waitForReplies());
        auto seen = server.requests();
        EXPECT_EQ(seen.size(), 1u);
        return seen.empty() ? Request{} : seen[0];
    }
};

TEST_F(HTTPManagerRequestTest, EachGetRequestHasItsExactPathAndQuery) {
    struct Case {
        const char* name;
        void (HTTPManager::*send)();
        bool configurationServer;
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"UserState", &HTTPManager::UserState, false, "/Mirvash/Player/Login",
         "gameid=28&channel=qv&accountid=199528566"},
        {"getRank", &HTTPManager::getRank, false, "/Mirvash/Match/RankReference",
         "gameid=28&channel=qv&accountid=199528566&front=5&back=5"},
        {"getLevelRank", &HTTPManager::getLevelRank, false, "/Mirvash/Story/RankReference",
         "gameid=28&channel=qv&accountid=199528566&front=5&back=5"},
        {"getTime", &HTTPManager::getTime, false, "/Mirvash/Utils/GetDate", ""},
        {"getReward_1", &HTTPManager::getReward_1, false, "/Mirvash/Match/EventInfo",
         "gameid=28&channel=qv&accountid=199528566"},
        {"getReward_2", &HTTPManager::getReward_2, false, "/Mirvash/Match/RewardInfo",
         "gameid=28&channel=qv&accountid=199528566"},
        {"getRank123", &HTTPManager::getRank123, false, "/Mirvash/Match/RankRange",
         "gameid=28&channel=qv&accountid=199528566&begin=1&end=3"},
        {"PostVIP", &HTTPManager::PostVIP, false, "/Mirvash/Player/AddVipMonthCard",
         "gameid=28&channel=qv&accountid=199528566"},
        {"Notice_Up", &HTTPManager::Notice_Up, true, "/GameARGV/ARGV", "gameId=28&channelId=qv"},
        {"getVIP", &HTTPManager::getVIP, false, "/Mirvash/Player/GetVipMonthCard",
         "gameid=28&channel=qv&accountid=199528566"},
        {"up", &HTTPManager::up, true, "/GameARGV/Upgrade",
         "gameid=28&channel=qv&imei=199528566&phonetype=samsung&version=1&versionOld=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_.clearRequests();
        conf_.clearRequests();
        testsupport::LoopbackServer& server = c.configurationServer ? conf_ : game_;
        Request seen = sendOne(server, [&] { (client()->*c.send)(); });
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.path, c.path);
        EXPECT_EQ(seen.query, c.query);
        EXPECT_EQ(seen.body, "");
        // Nothing went to the other server.
        EXPECT_EQ((c.configurationServer ? game_ : conf_).requestCount(), 0u);
        EXPECT_EQ(stats_.requestCount(), 0u);
    }
}

TEST_F(HTTPManagerRequestTest, GetTimeSendsThePathAloneWithoutQuestionMark) {
    client()->getTime();
    auto sent = engine::HttpClient::instance().takeSentLog();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "request GET http://127.0.0.1:" + std::to_string(game_.port()) + "/Mirvash/Utils/GetDate");
    EXPECT_TRUE(waitForReplies());
}

TEST_F(HTTPManagerRequestTest, RequestsCarryTheProfileValuesOfTheMomentTheyAreSent) {
    profile()->gameId = 7;
    profile()->accountId = -42;
    Request seen = sendOne(game_, [] { client()->getRank123(); });
    EXPECT_EQ(seen.query, "gameid=7&channel=qv&accountid=-42&begin=1&end=3");
}

TEST_F(HTTPManagerRequestTest, TextQueryValuesArePercentEncoded) {
    // A channel with characters that would add keys, end the query or cut the URL.
    profile()->channel = "a&b=c d+e#f/\xC3\xA9";
    const std::string encoded = "a%26b%3Dc%20d%2Be%23f%2F%C3%A9";
    Request state = sendOne(game_, [] { client()->UserState(); });
    EXPECT_EQ(state.query, "gameid=28&channel=" + encoded + "&accountid=199528566");
    EXPECT_EQ(state.queryItems().size(), 3u);
    Request notice = sendOne(conf_, [] { client()->Notice_Up(); });
    EXPECT_EQ(notice.query, "gameId=28&channelId=" + encoded);
}

TEST_F(HTTPManagerRequestTest, MatchScoreIsPostedOnlyWhenItBeatsTheBest) {
    profile()->setMatchScore(500);
    Global::getInstance()->setResultScore(500);
    client()->postMatchScore();
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    EXPECT_TRUE(engine::HttpClient::instance().takeSentLog().empty());

    Global::getInstance()->setResultScore(501);
    Request seen = sendOne(game_, [] { client()->postMatchScore(); });
    const std::string json = R"({"gameid":28,"channel":"qv","accountid":199528566,"score":501})";
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/Mirvash/Match/RankUpdate");
    EXPECT_EQ(seen.query, "data=" + json);
    EXPECT_EQ(seen.body, json);
    // The stored best is the server's business here.
    EXPECT_EQ(profile()->getMatchScore(), 500);
}

TEST_F(HTTPManagerRequestTest, MatchScoreJsonCannotChangeTheUrl) {
    profile()->channel = "x&y#z \"q";
    Global::getInstance()->setResultScore(10);
    Request seen = sendOne(game_, [] { client()->postMatchScore(); });
    EXPECT_EQ(seen.query, R"(data={"gameid":28,"channel":"x%26y%23z%20%5C"q","accountid":199528566,"score":10})");
    // The body is the JSON text itself, escaped as JSON only.
    EXPECT_EQ(seen.body, R"({"gameid":28,"channel":"x&y#z \"q","accountid":199528566,"score":10})");
}

TEST_F(HTTPManagerRequestTest, LoginStoresTheGeneratedNameThenPostsThePlayerRecord) {
    // The same draws as login makes: the name index first, then the number.
    engine::Random::seed(12345);
    const int nameIndex = getRandom(0, 55);
    const int number = getRandom(0, 1000);
    const std::string expected = std::string(givenNames[nameIndex]) + std::to_string(number);
    engine::Random::seed(12345);

    Request seen = sendOne(game_, [] { client()->login(); });
    EXPECT_EQ(profile()->getName(), expected);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/Mirvash/Player/Register");
    EXPECT_EQ(seen.query, "");
    EXPECT_EQ(seen.body, R"(data={"gameid":28,"channel":"qv","accountid":199528566,"name":")" + expected +
                             R"(","face":0})");
}

TEST_F(HTTPManagerRequestTest, LoginBodyKeepsFormSeparatorsInsideTheValue) {
    profile()->channel = "a&b+c%";
    Request seen = sendOne(game_, [] { client()->login(); });
    const std::string name = profile()->getName();
    EXPECT_EQ(seen.body, R"(data={"gameid":28,"channel":"a%26b%2Bc%25","accountid":199528566,"name":")" + name +
                             R"(","face":0})");
}

TEST_F(HTTPManagerRequestTest, LoginKeepsTheNameWhenThePostFails) {
    game_.stop();
    profile()->SetName("old");
    client()->login();
    ASSERT_TRUE(waitForReplies());
    EXPECT_NE(profile()->getName(), "old");
    EXPECT_FALSE(profile()->getName().empty());
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("NAME"), profile()->getName());
    EXPECT_FALSE(client()->online);
}

TEST_F(HTTPManagerRequestTest, StartUpRequestsReachTheServerInTheOrderSent) {
    client()->getRank();
    client()->getLevelRank();
    client()->getTime();
    client()->getReward_1();
    client()->getReward_2();
    client()->getRank123();
    ASSERT_TRUE(game_.waitForRequests(6));
    ASSERT_TRUE(waitForReplies());
    std::vector<std::string> paths;
    for (const Request& r : game_.requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Mirvash/Match/RankReference", "/Mirvash/Story/RankReference",
                                               "/Mirvash/Utils/GetDate", "/Mirvash/Match/EventInfo",
                                               "/Mirvash/Match/RewardInfo", "/Mirvash/Match/RankRange"}));
}

TEST_F(HTTPManagerRequestTest, OfferPointerIsClearedOnlyByTheOfferItNames) {
    auto* first = reinterpret_cast<PackageLayer*>(0x1000);
    auto* second = reinterpret_cast<PackageLayer*>(0x2000);
    client()->packageLayer = second;
    client()->clearPackageLayer(first); // an older offer going away
    EXPECT_EQ(client()->packageLayer, second);
    client()->clearPackageLayer(second);
    EXPECT_EQ(client()->packageLayer, nullptr);
    client()->clearPackageLayer(nullptr);
    EXPECT_EQ(client()->packageLayer, nullptr);
}

} // namespace

namespace {

TEST_F(HTTPManagerRequestTest, RequestsGoWhereTheWritableSettingsFileSays) {
    testsupport::LoopbackServer elsewhere;
    elsewhere.setDefaultReply(testsupport::HttpReply(200, "{}"));
    writeFile(writable("server.json"),
              R"({"game":{"host":"127.0.0.1","port":)" + std::to_string(elsewhere.port()) + "}}");
    ASSERT_TRUE(ServerConfig::getInstance().reload());
    Request seen = sendOne(elsewhere, [] { client()->getTime(); });
    EXPECT_EQ(seen.path, "/Mirvash/Utils/GetDate");
    EXPECT_EQ(game_.requestCount(), 0u);
}

} // namespace
