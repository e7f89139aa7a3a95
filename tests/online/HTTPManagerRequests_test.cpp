/*
 * Drives HTTPManager against three loopback servers and checks the exact requests that arrive
 * there. A test first sets values on the profile, the Global score or the random seed, then has
 * sendOne trigger one call, wait for the server and the reply, and return the recorded request for
 * comparison. The servers keep their records between sends, so a test that uses one server twice
 * clears it before the second send. A few tests skip sendOne because they check the sent log, a
 * failed post, a burst of requests or a plain pointer rule.
 */
#include "tests/online/OnlineTestFixture.h"

#include "app/BasicLayer.h"
#include "app/ResourceTables.h"
#include "engine/core/Random.h"

#include <functional>
#include <string>

#include <rapidjson/document.h>

namespace {

using Request = testsupport::RecordedRequest;

class HTTPManagerRequestTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // With a 200 and an empty JSON object for every path, the tests can look at the request
        // alone without preparing a reply for each endpoint.
        for (testsupport::LoopbackServer* server : {&game_, &stats_, &conf_}) {
            server->setDefaultReply(testsupport::HttpReply(200, "{}", "application/json"));
        }
    }

    // Sends one request and returns what the server saw.
    static Request sendOne(testsupport::LoopbackServer& server, const std::function<void()>& send) {
        send();
        // The record must be empty beforehand: an older request would satisfy this wait at once
        // and then break the count of one below.
        EXPECT_TRUE(server.waitForRequests(1));
        // The reply is drained here too, so it does not arrive during the caller's next step.
        EXPECT_TRUE(waitForReplies());
        auto seen = server.requests();
        EXPECT_EQ(seen.size(), 1u);
        // With nothing recorded, the caller gets a blank Request and its comparisons fail, instead
        // of an index past the end of the vector.
        return seen.empty() ? Request{} : seen[0];
    }
};

TEST_F(HTTPManagerRequestTest, EveryRequestHasItsExactMethodServerPathQueryAndBody) {
    // The values 0, 1 and 2 index the servers array further down, so both must keep the same
    // order.
    enum Server { Game, Statistics, Configuration };
    const std::string player = "gameid=28&channel=qv&accountid=199528566";
    // The closing brace is left off on purpose: each row appends its own fields and then closes
    // the object.
    const std::string record = R"({"gameid":28,"channel":"qv","accountid":199528566)";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> send;
        Server server;
        const char* method;
        const char* path;
        std::string query;
        std::string body;
    };
    // Turns a member function pointer into a callable without arguments; client() is looked up
    // when the call runs, not when the table is built.
    auto call = [](void (HTTPManager::*send)()) { return [send] { (client()->*send)(); }; };
    // A null setUp means the row runs on the profile as the previous row's clean-up left it. Rows
    // whose expected query is empty but whose body starts with "data=" are form posts, while the
    // two score posts carry their JSON in both places.
    const Case cases[] = {
        {"UserState", nullptr, call(&HTTPManager::UserState), Game, "GET", "/Mirvash/Player/Login", player, ""},
        {"getRank", nullptr, call(&HTTPManager::getRank), Game, "GET", "/Mirvash/Match/RankReference",
         player + "&front=5&back=5", ""},
        {"getTime", nullptr, call(&HTTPManager::getTime), Game, "GET", "/Mirvash/Utils/GetDate", "", ""},
        {"getReward_1", nullptr, call(&HTTPManager::getReward_1), Game, "GET", "/Mirvash/Match/EventInfo", player,
         ""},
        {"getReward_2", nullptr, call(&HTTPManager::getReward_2), Game, "GET", "/Mirvash/Match/RewardInfo", player,
         ""},
        {"getRank123", nullptr, call(&HTTPManager::getRank123), Game, "GET", "/Mirvash/Match/RankRange",
         player + "&begin=1&end=3", ""},
        {"getLevelRank", nullptr, call(&HTTPManager::getLevelRank), Game, "GET", "/Mirvash/Story/RankReference",
         player + "&front=5&back=5", ""},
        {"postMatchScore",
         [] {
             // The result must beat the stored best or no request is sent at all, so 501 is set
             // against 500, and 501 is what gets posted.
             profile()->setMatchScore(500);
             Global::getInstance()->setResultScore(501);
         },
         call(&HTTPManager::postMatchScore), Game, "POST", "/Mirvash/Match/RankUpdate",
         "data=" + record + R"(,"score":501})", record + R"(,"score":501})"},
        {"postLevelScore",
         [] {
             // The posted score is the sum over levels 1 to 30: 100 + 20 + 3 = 123.
             profile()->setLvScore(1, 100);
             profile()->setLvScore(17, 20);
             profile()->setLvScore(30, 3);
             profile()->setLvScore(31, 5000); // not a level: not summed
         },
         call(&HTTPManager::postLevelScore), Game, "POST", "/Mirvash/Story/RankUpdate",
         "data=" + record + R"(,"score":123})", record + R"(,"score":123})"},
        {"postLevelScore with no level cleared", nullptr, call(&HTTPManager::postLevelScore), Game, "POST",
         "/Mirvash/Story/RankUpdate", "data=" + record + R"(,"score":0})", record + R"(,"score":0})"},
        {"postLevelScore over the int range",
         [] {
             // Thirty times 2147483647 is 64424509410, far beyond an int, and the expected score
             // is held at 2147483647 rather than wrapped.
             for (int level = 1; level <= 30; ++level) profile()->setLvScore(level, 2147483647);
         },
         call(&HTTPManager::postLevelScore), Game, "POST", "/Mirvash/Story/RankUpdate",
         "data=" + record + R"(,"score":2147483647})", record + R"(,"score":2147483647})"},
        {"PostVIP", nullptr, call(&HTTPManager::PostVIP), Game, "GET", "/Mirvash/Player/AddVipMonthCard", player, ""},
        {"getVIP", nullptr, call(&HTTPManager::getVIP), Game, "GET", "/Mirvash/Player/GetVipMonthCard", player, ""},
        {"getMR", nullptr, call(&HTTPManager::getMR), Game, "GET", "/Mirvash/Match/RewardGet", player, ""},
        {"PostScore",
         [] {
             // These show up as scene=1, chapter=12 and score=4567; the account id travels under
             // the key imei.
             profile()->screenContext = 1;
             profile()->chapter = 12;
             Global::getInstance()->setResultScore(4567);
         },
         call(&HTTPManager::PostScore), Statistics, "GET", "/game_data/InfoUpdate",
         "imei=199528566&channel=qv&scene=1&chapter=12&gameid=28&phonetype=samsung&score=4567&version=1", ""},
        {"up",
         [] {
             // Different numbers prove which field goes where: serverVersion becomes version=3 and
             // localVersion becomes versionOld=2.
             profile()->serverVersion = 3;
             profile()->localVersion = 2;
         },
         call(&HTTPManager::up), Configuration, "GET", "/GameARGV/Upgrade",
         "gameid=28&channel=qv&imei=199528566&phonetype=samsung&version=3&versionOld=2", ""},
        {"Notice_Up", nullptr, call(&HTTPManager::Notice_Up), Configuration, "GET", "/GameARGV/ARGV",
         "gameId=28&channelId=qv", ""},
        {"login", [] { engine::Random::seed(7); }, call(&HTTPManager::login), Game, "POST",
         "/Mirvash/Player/Register", "", ""},
        {"nicknameUpdate",
         [] {
             // The avatar number set by setPhotoName is sent as "face".
             profile()->SetName("Mo7");
             profile()->setPhotoName(3);
         },
         call(&HTTPManager::nicknameUpdate), Game, "POST", "/Mirvash/Player/Update", "",
         "data=" + record + R"(,"name":"Mo7","face":3})"},
    };
    testsupport::LoopbackServer* servers[] = {&game_, &stats_, &conf_};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three records are emptied, because the row also checks that the two servers it does
        // not use received nothing.
        for (testsupport::LoopbackServer* server : servers) server->clearRequests();
        if (c.setUp) c.setUp();
        Request seen = sendOne(*servers[c.server], c.send);
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.path, c.path);
        EXPECT_EQ(seen.query, c.query);
        // The generated nickname is only known once it is stored.
        const std::string body = std::string(c.name) == "login"
                                     ? "data=" + record + R"(,"name":")" + profile()->getName() + R"(","face":0})"
                                     : c.body;
        EXPECT_EQ(seen.body, body);
        // Nothing went to the other servers.
        for (int other = Game; other <= Configuration; ++other) {
            // Catches a request sent to the right path on the wrong server, or sent twice to
            // different ones.
            if (other != c.server) {
                EXPECT_EQ(servers[other]->requestCount(), 0u) << "server " << other;
            }
        }
        // Rows share one profile, so whatever a row wrote must be undone before the next. For
        // example, the row with no level cleared expects a score of 0 and would otherwise still
        // see the 123 from the row before it.
        resetProfile();
        // Goes to 31, one past the last level, because one row writes there as well.
        for (int level = 1; level <= 31; ++level) profile()->setLvScore(level, 0);
        profile()->setMatchScore(0);
    }
}

TEST_F(HTTPManagerRequestTest, GetTimeSendsThePathAloneWithoutQuestionMark) {
    client()->getTime();
    // The URL is read from the client's log as text, since an empty query on the server side need
    // not reveal whether a bare question mark was sent.
    auto sent = engine::HttpClient::instance().takeSentLog();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "request GET http://127.0.0.1:" + std::to_string(game_.port()) + "/Mirvash/Utils/GetDate");
    // Lets the outstanding reply finish before the fixture is torn down.
    EXPECT_TRUE(waitForReplies());
}

TEST_F(HTTPManagerRequestTest, RequestsCarryTheProfileValuesOfTheMomentTheyAreSent) {
    // Changed after set-up, so values cached earlier would show up as 28 and 199528566 in the
    // query. The negative id also checks that the minus sign is sent as it is.
    profile()->gameId = 7;
    profile()->accountId = -42;
    Request seen = sendOne(game_, [] { client()->getRank123(); });
    EXPECT_EQ(seen.query, "gameid=7&channel=qv&accountid=-42&begin=1&end=3");
}

TEST_F(HTTPManagerRequestTest, TextQueryValuesArePercentEncoded) {
    // A channel with characters that would add keys, end the query or cut the URL.
    profile()->channel = "a&b=c d+e#f/\xC3\xA9";
    // A space becomes %20 rather than a plus, and the two UTF-8 bytes of the accented letter are
    // escaped one by one as %C3%A9.
    const std::string encoded = "a%26b%3Dc%20d%2Be%23f%2F%C3%A9";
    Request state = sendOne(game_, [] { client()->UserState(); });
    EXPECT_EQ(state.query, "gameid=28&channel=" + encoded + "&accountid=199528566");
    // Still three keys: the & and = inside the channel did not start a fourth.
    EXPECT_EQ(state.queryItems().size(), 3u);
    Request notice = sendOne(conf_, [] { client()->Notice_Up(); });
    EXPECT_EQ(notice.query, "gameId=28&channelId=" + encoded);

    // The device model goes to the statistics and configuration servers.
    profile()->channel = "qv";
    profile()->phoneType = "SM G960&x=1+%";
    const std::string model = "SM%20G960%26x%3D1%2B%25";
    // This server still holds the Notice_Up request, and sendOne below accepts just one.
    conf_.clearRequests();
    Request report = sendOne(stats_, [] { client()->PostScore(); });
    // queryValue gives the text as it was sent, still escaped, so it is compared with the encoded
    // model.
    EXPECT_EQ(report.queryValue("phonetype"), model);
    EXPECT_EQ(report.queryItems().size(), 8u);
    Request upgrade = sendOne(conf_, [] { client()->up(); });
    EXPECT_EQ(upgrade.queryValue("phonetype"), model);
    EXPECT_EQ(upgrade.queryItems().size(), 6u);
}

// What a form decoder makes of a "data=" body: the value of its one key.
std::string formData(const std::string& body) {
    EXPECT_EQ(body.rfind("data=", 0), 0u);
    // A raw & inside the value would end it and begin a second key.
    EXPECT_EQ(body.find('&'), std::string::npos);
    std::string out;
    // Starts at 5, just past "data=".
    for (size_t i = 5; i < body.size(); ++i) {
        if (body[i] == '+') {
            // A form decoder reads a plus as a space, so a real plus has to arrive as %2B.
            out += ' ';
        } else if (body[i] == '%' && i + 2 < body.size()) {
            // Two hex digits make one byte: "%2B" gives 43, which is '+'. The check above ensures
            // both characters exist; a percent sign nearer the end is copied unchanged.
            out += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step moves past the percent sign.
            i += 2;
        } else {
            out += body[i];
        }
    }
    return out;
}

TEST_F(HTTPManagerRequestTest, NicknamesReachTheServerIntactThroughTheFormBody) {
    // Each name breaks a different shortcut: "1+1" would lose its plus, "%26" would turn into & if
    // sent unescaped, and the tab needs JSON escaping before form escaping.
    const char* names[] = {"Lin Mei", "a&b=c", "1+1", "100%", "%26", "\xE5\xB0\x8F\xE6\x98\x8E", "tab\there"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        game_.clearRequests();
        profile()->SetName(name);
        profile()->setPhotoName(5);
        Request seen = sendOne(game_, [] { client()->nicknameUpdate(); });
        rapidjson::Document doc;
        const std::string json = formData(seen.body);
        doc.Parse(json.c_str(), json.size());
        ASSERT_FALSE(doc.HasParseError()) << json;
        // Stops here on a malformed record, because the lookups below need the members to exist.
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("name") && doc["name"].IsString());
        EXPECT_EQ(std::string(doc["name"].GetString(), doc["name"].GetStringLength()), name);
        EXPECT_EQ(doc["face"].GetInt(), 5);
    }
    // The channel travels intact in the registration record the same way.
    game_.clearRequests();
    profile()->channel = "q v+&";
    Request seen = sendOne(game_, [] { client()->login(); });
    rapidjson::Document doc;
    const std::string json = formData(seen.body);
    doc.Parse(json.c_str(), json.size());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("channel") && doc["channel"].IsString());
    EXPECT_EQ(std::string(doc["channel"].GetString()), "q v+&");
}

TEST_F(HTTPManagerRequestTest, MatchScoreIsPostedOnlyWhenItBeatsTheBest) {
    profile()->setMatchScore(500);
    Global::getInstance()->setResultScore(500);
    // A score equal to the best, 500 against 500, is not an improvement. Nothing may be queued or
    // logged, which can be checked at once because there is no reply to wait for.
    client()->postMatchScore();
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    EXPECT_TRUE(engine::HttpClient::instance().takeSentLog().empty());

    Global::getInstance()->setResultScore(501);
    Request seen = sendOne(game_, [] { client()->postMatchScore(); });
    const std::string json = R"({"gameid":28,"channel":"qv","accountid":199528566,"score":501})";
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/Mirvash/Match/RankUpdate");
    // The same JSON goes out twice: in the query behind "data=" and in the body without that
    // prefix.
    EXPECT_EQ(seen.query, "data=" + json);
    EXPECT_EQ(seen.body, json);
    // The stored best is the server's business here.
    EXPECT_EQ(profile()->getMatchScore(), 500);
}

TEST_F(HTTPManagerRequestTest, MatchScoreJsonCannotChangeTheUrl) {
    profile()->channel = "x&y#z \"q";
    // Has to be above the stored best, otherwise nothing would be sent.
    Global::getInstance()->setResultScore(10);
    Request seen = sendOne(game_, [] { client()->postMatchScore(); });
    // Two layers of escaping meet here. JSON first puts a backslash before the quote, then the URL
    // step turns & into %26, # into %23, the space into %20 and that backslash into %5C, while
    // quotes and braces stay as they are.
    EXPECT_EQ(seen.query, R"(data={"gameid":28,"channel":"x%26y%23z%20%5C"q","accountid":199528566,"score":10})");
    // The body is the JSON text itself, escaped as JSON only.
    EXPECT_EQ(seen.body, R"({"gameid":28,"channel":"x&y#z \"q","accountid":199528566,"score":10})");
}

TEST_F(HTTPManagerRequestTest, LoginStoresTheGeneratedNameThenPostsThePlayerRecord) {
    // The same draws as login makes: the name index first, then the number.
    engine::Random::seed(12345);
    // Both draws come from one generator, so swapping them would give a different name and number.
    const int nameIndex = getRandom(0, 55);
    const int number = getRandom(0, 1000);
    const std::string expected = std::string(givenNames[nameIndex]) + std::to_string(number);
    // Seeding again rewinds the generator, so that login repeats the two draws just made.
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
    // The name is random here, so it is read back after the send and placed in the expected body.
    const std::string name = profile()->getName();
    EXPECT_EQ(seen.body, R"(data={"gameid":28,"channel":"a%26b%2Bc%25","accountid":199528566,"name":")" + name +
                             R"(","face":0})");
}

TEST_F(HTTPManagerRequestTest, LoginKeepsTheNameWhenThePostFails) {
    // Stopped before the call, so the post cannot succeed; the new name must come from login
    // itself and not from a reply.
    game_.stop();
    profile()->SetName("old");
    client()->login();
    ASSERT_TRUE(waitForReplies());
    EXPECT_NE(profile()->getName(), "old");
    EXPECT_FALSE(profile()->getName().empty());
    // The name is also in the settings store, so it is not held in memory alone.
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("NAME"), profile()->getName());
    EXPECT_FALSE(client()->online);
}

TEST_F(HTTPManagerRequestTest, StartUpRequestsReachTheServerInTheOrderSent) {
    // Six calls are made without waiting in between, which is why sendOne is not used: the order
    // of arrival is what matters.
    client()->getRank();
    client()->getLevelRank();
    client()->getTime();
    client()->getReward_1();
    client()->getReward_2();
    client()->getRank123();
    // All six must be recorded before the list is read, or the comparison could see only the first
    // few.
    ASSERT_TRUE(game_.waitForRequests(6));
    ASSERT_TRUE(waitForReplies());
    std::vector<std::string> paths;
    for (const Request& r : game_.requests()) paths.push_back(r.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Mirvash/Match/RankReference", "/Mirvash/Story/RankReference",
                                               "/Mirvash/Utils/GetDate", "/Mirvash/Match/EventInfo",
                                               "/Mirvash/Match/RewardInfo", "/Mirvash/Match/RankRange"}));
}

TEST_F(HTTPManagerRequestTest, OfferPointerIsClearedOnlyByTheOfferItNames) {
    // Made-up addresses serve as two distinct identities; they are compared but must never be
    // dereferenced.
    auto* first = reinterpret_cast<PackageLayer*>(0x1000);
    auto* second = reinterpret_cast<PackageLayer*>(0x2000);
    client()->packageLayer = second;
    client()->clearPackageLayer(first); // an older offer going away
    EXPECT_EQ(client()->packageLayer, second);
    client()->clearPackageLayer(second);
    EXPECT_EQ(client()->packageLayer, nullptr);
    // Clearing with null while the pointer is already null changes nothing.
    client()->clearPackageLayer(nullptr);
    EXPECT_EQ(client()->packageLayer, nullptr);
}

} // namespace

namespace {

TEST_F(HTTPManagerRequestTest, RequestsGoWhereTheWritableSettingsFileSays) {
    testsupport::LoopbackServer elsewhere;
    elsewhere.setDefaultReply(testsupport::HttpReply(200, "{}"));
    // The port is chosen at run time, so the file is written with the number this second server
    // got.
    writeFile(writable("server.json"),
              R"({"game":{"host":"127.0.0.1","port":)" + std::to_string(elsewhere.port()) + "}}");
    // The new address is used once the settings have been read again, so this must come before the
    // send.
    ASSERT_TRUE(ServerConfig::getInstance().reload());
    Request seen = sendOne(elsewhere, [] { client()->getTime(); });
    EXPECT_EQ(seen.path, "/Mirvash/Utils/GetDate");
    // The fixture's usual game server stays unused, which shows that the request was redirected
    // and not duplicated.
    EXPECT_EQ(game_.requestCount(), 0u);
}

} // namespace

namespace {

TEST_F(HTTPManagerRequestTest, AReRegistrationKeepsAChosenNicknameAndAvatar) {
    const std::string record = R"({"gameid":28,"channel":"qv","accountid":199528566)";
    struct Row {
        bool chosen;
        const char* name;
        int avatar;
        bool kept;
    };
    // Keeping the profile takes both the flag and a non-empty name: only the first row has both.
    // The other two get a generated name.
    const Row rows[] = {{true, "Lin", 4, true}, {false, "Lin", 4, false}, {true, "", 4, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.chosen << " '" << r.name << "'");
        game_.clearRequests();
        profile()->set_islogin(r.chosen);
        profile()->SetName(r.name);
        profile()->setPhotoName(r.avatar);
        Request seen = sendOne(game_, [] { client()->login(); });
        EXPECT_EQ(seen.path, "/Mirvash/Player/Register");
        const std::string name = profile()->getName();
        if (r.kept) {
            EXPECT_EQ(name, r.name);
            EXPECT_EQ(seen.body, "data=" + record + R"(,"name":"Lin","face":4})");
        } else {
            EXPECT_NE(name, r.name);
            // The avatar goes together with the name: the 4 set above is sent as 0 when a new name
            // is made.
            EXPECT_EQ(seen.body, "data=" + record + R"(,"name":")" + name + R"(","face":0})");
        }
    }
}

} // namespace
