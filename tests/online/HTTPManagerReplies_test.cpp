#include "tests/online/OnlineTestFixture.h"

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

const char* const kLogin = "/Mirvash/Player/Login";
const char* const kRankReference = "/Mirvash/Match/RankReference";
const char* const kLevelReference = "/Mirvash/Story/RankReference";
const char* const kRankRange = "/Mirvash/Match/RankRange";

// Rank entry i: "p<i>", place 100 + i, avatar i mod 8, score 1000 - i.
std::string entry(int i) {
    return R"({"name":"p)" + std::to_string(i) + R"(","rank":)" + std::to_string(100 + i) +
           R"(,"face":)" + std::to_string(i % 8) + R"(,"score":)" + std::to_string(1000 - i) + "}";
}

std::string list(int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += entry(i);
    }
    out += ']';
    return out;
}

class HTTPManagerReplyTest : public OnlineTest {
protected:
    // Answers `path` with `body`, sends the request and steps frames until the reply is handled.
    void answer(const char* path, const std::string& body, const std::function<void()>& send,
                testsupport::LoopbackServer* server = nullptr) {
        (server ? *server : game_).on(path, testsupport::HttpReply(200, body, "application/json"));
        send();
        ASSERT_TRUE(waitForReplies());
    }

    // Board slot `slot` holds rank entry `i`.
    static void expectRow(int slot, int i) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " entry " + std::to_string(i));
        EXPECT_EQ(profile()->boardName[slot], "p" + std::to_string(i));
        EXPECT_EQ(profile()->boardRank[slot], 100 + i);
        EXPECT_EQ(profile()->boardFace[slot], i % 8);
        EXPECT_EQ(profile()->boardScore[slot], 1000 - i);
    }
    // Board slot `slot` still has its initial value.
    static void expectUntouched(int slot) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " untouched");
        EXPECT_EQ(profile()->boardName[slot], "");
        EXPECT_EQ(profile()->boardRank[slot], slot % 6);
        EXPECT_EQ(profile()->boardScore[slot], 0);
    }
};

TEST_F(HTTPManagerReplyTest, RetSetsTheRegisteredFlag) {
    struct Case {
        const char* body;
        bool before;
        bool after;
        int lastRet;
    };
    const Case cases[] = {
        {R"({"ret":0})", false, true, 0},  {R"({"ret":3})", true, false, 3}, {R"({"ret":1})", false, true, 1},
        {R"({})", false, false, -1},       {R"({})", true, true, -1},        {R"({"ret":"3"})", true, true, -1},
        {R"({"ret":3.0})", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        client()->registered = c.before;
        profile()->lastReplyRet = -1;
        answer(kLogin, c.body, [] { client()->UserState(); });
        EXPECT_EQ(client()->registered, c.after);
        EXPECT_EQ(profile()->lastReplyRet, c.lastRet);
        EXPECT_TRUE(profile()->matchOpen);
    }
}

TEST_F(HTTPManagerReplyTest, RetSixClosesTheCompetitionForGood) {
    answer(kLogin, R"({"ret":6})", [] { client()->UserState(); });
    EXPECT_FALSE(profile()->matchOpen);
    EXPECT_TRUE(client()->registered);
    answer(kLogin, R"({"ret":0})", [] { client()->UserState(); });
    EXPECT_FALSE(profile()->matchOpen);
}

TEST_F(HTTPManagerReplyTest, EveryReplyIsWrittenToTheReplyFileByteForByte) {
    const std::string body = "{\"ret\":0,\"title\":\"\xE6\xAF\x94\xE8\xB5\x9B\"}\n\r\n";
    answer(kLogin, body, [] { client()->UserState(); });
    EXPECT_EQ(readFile(writable("qwe.json")), body);
    EXPECT_EQ(profile()->eventTexts[0], "\xE6\xAF\x94\xE8\xB5\x9B");
    // The next reply replaces it.
    answer("/Mirvash/Utils/GetDate", R"({"year":2024})", [] { client()->getTime(); });
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"year":2024})");
}

TEST_F(HTTPManagerReplyTest, CommonMembersAreStoredWhateverTheTag) {
    answer("/Mirvash/Match/EventInfo",
           R"({"monthcard":12,"vipgot":1,"year":2024,"month":0,"day":31,"title":"T","notice":"N",)"
           R"("reward":"R","vdesc":"V","rdesc":"D","overplus":9,"popNotice":0})",
           [] { client()->getReward_1(); });
    GamedataUI* g = profile();
    EXPECT_EQ(g->vipDaysLeft, 12);
    EXPECT_EQ(g->vipGot, 1);
    EXPECT_EQ(g->todayYear, 2024);
    EXPECT_EQ(g->todayMonth, 1); // the server counts months from 0
    EXPECT_EQ(g->todayDay, 31);
    EXPECT_EQ(g->eventTexts[0], "T");
    EXPECT_EQ(g->eventTexts[1], "N");
    EXPECT_EQ(g->eventTexts[2], "R");
    EXPECT_EQ(g->vdesc, "V");
    EXPECT_EQ(g->rdesc, "D");
    // Members of other tags are not read under this one.
    EXPECT_EQ(g->overplus, -1);
    EXPECT_EQ(g->popNotice, 1);
}

TEST_F(HTTPManagerReplyTest, MembersOfAnotherTypeAreSkipped) {
    answer("/Mirvash/Utils/GetDate", R"({"year":"2024","month":11,"day":1.5,"title":7,"vdesc":null})",
           [] { client()->getTime(); });
    EXPECT_EQ(profile()->todayYear, 2015);
    EXPECT_EQ(profile()->todayMonth, 12);
    EXPECT_EQ(profile()->todayDay, 20);
    EXPECT_EQ(profile()->eventTexts[0], "");
    EXPECT_EQ(profile()->vdesc, "");
}

TEST_F(HTTPManagerReplyTest, TagMembersAreStoredForTheirRequest) {
    answer("/Mirvash/Match/RewardInfo", R"({"overplus":2})", [] { client()->getReward_2(); });
    EXPECT_EQ(profile()->overplus, 2);

    answer("/GameARGV/ARGV", R"({"popNotice":0,"version":5,"upLevelUrl":"http://example.invalid/new.apk"})",
           [] { client()->Notice_Up(); }, &conf_);
    EXPECT_EQ(profile()->popNotice, 0);
    EXPECT_EQ(profile()->serverVersion, 5);
    EXPECT_EQ(profile()->upLevelUrl, "http://example.invalid/new.apk");

    Global::getInstance()->setResultScore(100);
    answer("/Mirvash/Match/RankUpdate", R"({"rank":17,"exceed":40,"add":3})", [] { client()->postMatchScore(); });
    EXPECT_EQ(profile()->myMatchRank, 17);
    EXPECT_EQ(profile()->matchExceed, 40);
    EXPECT_EQ(profile()->matchAdd, 3);
}

TEST_F(HTTPManagerReplyTest, TopThreeFillTheFirstCompetitionRows) {
    answer(kRankRange, R"({"list":)" + list(3) + "}", [] { client()->getRank123(); });
    for (int j = 0; j < 3; ++j) expectRow(j, j);
    for (int slot = 3; slot < 12; ++slot) expectUntouched(slot);
}

TEST_F(HTTPManagerReplyTest, ALongTopListNeverReachesTheLevelBoard) {
    answer(kRankRange, R"({"list":)" + list(9) + "}", [] { client()->getRank123(); });
    for (int j = 0; j < 6; ++j) expectRow(j, j);
    for (int slot = 6; slot < 12; ++slot) expectUntouched(slot);
}

TEST_F(HTTPManagerReplyTest, BadRankEntriesLeaveTheirRows) {
    answer(kRankRange,
           R"({"list":[)" + entry(0) + R"(,{"name":"x","rank":1,"face":2},5,)" + entry(3) + "]}",
           [] { client()->getRank123(); });
    expectRow(0, 0);
    expectUntouched(1);
    expectUntouched(2);
    expectRow(3, 3);
}

TEST_F(HTTPManagerReplyTest, CompetitionBoardAroundThePlayer) {
    struct Case {
        int size;
        int myrank;
        bool layout;
        // Entry shown on competition rows 0..5, -1 for an untouched row.
        int rows[6];
        // The stored best competition score afterwards.
        int matchScore;
    };
    const Case cases[] = {
        {11, 40, false, {-1, -1, -1, 4, 5, 6}, 995},
        {7, 40, false, {-1, -1, -1, 4, 5, 6}, 995},
        {6, 1, false, {0, 1, 2, 3, 4, 5}, 1000},
        {6, 4, false, {0, 1, 2, 3, 4, 5}, 997},
        {6, 9, true, {-1, -1, -1, 3, 4, 5}, 995},
        {5, 3, true, {-1, -1, -1, -1, -1, -1}, 77},
        {12, 3, true, {-1, -1, -1, -1, -1, -1}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " myrank " + std::to_string(c.myrank));
        resetProfile();
        profile()->setMatchScore(77);
        // Lists of a size the board takes set the layout; others leave it.
        const bool used = c.size >= 6 && c.size <= 11;
        profile()->matchBoardLayout = used ? !c.layout : c.layout;
        answer(kRankReference, R"({"myrank":)" + std::to_string(c.myrank) + R"(,"list":)" + list(c.size) + "}",
               [] { client()->getRank(); });
        EXPECT_EQ(profile()->myMatchRank, c.myrank);
        EXPECT_EQ(profile()->matchBoardLayout, c.layout);
        for (int row = 0; row < 6; ++row) {
            if (c.rows[row] < 0) expectUntouched(row);
            else expectRow(row, c.rows[row]);
        }
        for (int slot = 6; slot < 12; ++slot) expectUntouched(slot);
        EXPECT_EQ(profile()->getMatchScore(), c.matchScore);
    }
}

TEST_F(HTTPManagerReplyTest, LevelBoardAroundThePlayer) {
    struct Case {
        int size;
        int myrank;
        int layout;
        int rows[6];
    };
    const Case cases[] = {
        {11, 30, 0, {3, 4, 5, 6, 7, 8}},
        {10, 4, 9, {0, 1, 2, 3, 4, 5}},
        {7, 3, 5, {0, 1, 2, 3, 4, 5}},
        {6, 9, 1, {0, 1, 2, 3, 4, 5}},
        {6, 2, 9, {0, 1, 2, 3, 4, 5}},
        // Beyond place 6 with a short tail: the player (entry 5) sits on the
        // row the rankings screen marks for the layout value.
        {7, 20, 5, {3, 4, 5, 6, -1, -1}},
        {8, 20, 4, {3, 4, 5, 6, 7, -1}},
        {9, 20, 3, {2, 3, 4, 5, 6, 7}},
        {10, 20, 2, {1, 2, 3, 4, 5, 6}},
        {5, 2, 9, {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " myrank " + std::to_string(c.myrank));
        resetProfile();
        profile()->levelBoardLayout = 9; // shows which replies leave it alone
        answer(kLevelReference, R"({"myrank":)" + std::to_string(c.myrank) + R"(,"list":)" + list(c.size) + "}",
               [] { client()->getLevelRank(); });
        EXPECT_EQ(profile()->myLevelRank, c.myrank);
        EXPECT_EQ(profile()->levelBoardLayout, c.layout);
        for (int row = 0; row < 6; ++row) {
            if (c.rows[row] < 0) expectUntouched(6 + row);
            else expectRow(6 + row, c.rows[row]);
        }
        for (int slot = 0; slot < 6; ++slot) expectUntouched(slot);
    }
}

TEST_F(HTTPManagerReplyTest, MalformedReplyLogsOneLineAndChangesNothing) {
    writeFile(writable("qwe.json"), "old");
    client()->registered = false;
    engine::LogCapture capture;
    answer(kLogin, R"({"ret":3,"year":2030)", [] { client()->UserState(); });
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"response code:HTTP Status Code:200 , tag = ret",
                                                         "HTTPManager-> err!"}));
    // The file holds what came, the profile what it had.
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"ret":3,"year":2030)");
    EXPECT_FALSE(client()->registered);
    EXPECT_EQ(profile()->todayYear, 2015);
    EXPECT_TRUE(client()->online);
}

TEST_F(HTTPManagerReplyTest, DeeplyNestedRepliesDoNotCrash) {
    const std::string open(1000000, '[');
    const std::string close(1000000, ']');
    // Unclosed: not JSON at all.
    {
        engine::LogCapture capture;
        answer(kLogin, open, [] { client()->UserState(); });
        EXPECT_TRUE(capture.contains("HTTPManager-> err!"));
        EXPECT_EQ(profile()->todayYear, 2015);
    }
    // Closed, inside a reply: the rest of the reply is used.
    answer(kLogin, R"({"ret":3,"deep":)" + open + close + R"(,"year":2030})", [] { client()->UserState(); });
    EXPECT_FALSE(client()->registered);
    EXPECT_EQ(profile()->todayYear, 2030);
    // As the root and as a board list.
    answer(kLogin, open + close, [] { client()->UserState(); });
    answer(kRankRange, R"({"list":)" + open + close + "}", [] { client()->getRank123(); });
    expectUntouched(0);
}

TEST_F(HTTPManagerReplyTest, DateMembersOutsideTheCalendarAreSkipped) {
    struct Case {
        const char* body;
        int year, month, day;
        const char* line; // the one log line beside the status line, or null
    };
    const Case cases[] = {
        {R"({"year":2024,"month":11,"day":31})", 2024, 12, 31, nullptr},
        {R"({"year":1,"month":0,"day":1})", 1, 1, 1, nullptr},
        {R"({"year":9999})", 9999, 8, 20, nullptr},
        {R"({"month":2147483647})", 2015, 8, 20,
         "HTTPManager: the reply to tag 2 has \"month\" 2147483647, outside 0 to 11; skipped"},
        {R"({"month":12})", 2015, 8, 20, "HTTPManager: the reply to tag 2 has \"month\" 12, outside 0 to 11; skipped"},
        {R"({"month":-1,"day":3})", 2015, 8, 3,
         "HTTPManager: the reply to tag 2 has \"month\" -1, outside 0 to 11; skipped"},
        {R"({"day":0})", 2015, 8, 20, "HTTPManager: the reply to tag 2 has \"day\" 0, outside 1 to 31; skipped"},
        {R"({"day":32})", 2015, 8, 20, "HTTPManager: the reply to tag 2 has \"day\" 32, outside 1 to 31; skipped"},
        {R"({"year":-2147483648,"month":1})", 2015, 2, 20,
         "HTTPManager: the reply to tag 2 has \"year\" -2147483648, outside 1 to 9999; skipped"},
        {R"({"year":10000})", 2015, 8, 20,
         "HTTPManager: the reply to tag 2 has \"year\" 10000, outside 1 to 9999; skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        resetProfile();
        engine::LogCapture capture;
        answer("/Mirvash/Utils/GetDate", c.body, [] { client()->getTime(); });
        EXPECT_EQ(profile()->todayYear, c.year);
        EXPECT_EQ(profile()->todayMonth, c.month);
        EXPECT_EQ(profile()->todayDay, c.day);
        std::vector<std::string> expected{"response code:HTTP Status Code:200 , tag = ret"};
        if (c.line) expected.emplace_back(c.line);
        EXPECT_EQ(capture.lines(), expected);
    }
}

TEST_F(HTTPManagerReplyTest, ReplyThatIsNotAnObjectLogsOneLineAndChangesNothing) {
    for (const char* body : {"[1,2,3]", "3", "\"ret\"", ""}) {
        SCOPED_TRACE(body);
        engine::LogCapture capture;
        answer(kLogin, body, [] { client()->UserState(); });
        EXPECT_EQ(capture.lines().size(), 2u);
        EXPECT_TRUE(client()->registered);
        EXPECT_EQ(profile()->todayYear, 2015);
    }
}

TEST_F(HTTPManagerReplyTest, RefusedConnectionKeepsTheProfileAndClearsOnline) {
    answer(kLogin, R"({"ret":0,"year":2024})", [] { client()->UserState(); });
    ASSERT_EQ(profile()->todayYear, 2024);
    game_.stop();

    engine::LogCapture capture;
    client()->UserState();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(client()->online);
    EXPECT_EQ(profile()->todayYear, 2024);
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"ret":0,"year":2024})");
    std::vector<std::string> mine;
    for (const std::string& line : capture.lines()) {
        if (line.rfind("response code:", 0) == 0 || line.rfind("error buffer:", 0) == 0) mine.push_back(line);
    }
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0], "response code:HTTP Status Code:0 , tag = ret");
    EXPECT_GT(mine[1].size(), std::string("error buffer:").size());

    // A successful reply does not set the flag again; only the menus do.
    testsupport::LoopbackServer again;
    ASSERT_TRUE(ServerConfig::getInstance().setServer(ServerConfig::Game, "127.0.0.1", again.port()));
    again.on(kLogin, testsupport::HttpReply(200, R"({"ret":0})"));
    client()->UserState();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(again.requestCount(), 1u);
    EXPECT_FALSE(client()->online);
}

TEST_F(HTTPManagerReplyTest, ServerErrorStatusIsAFailedRequest) {
    engine::LogCapture capture;
    answer(kLogin, "", [] { client()->UserState(); });
    game_.on(kLogin, testsupport::HttpReply(500, R"({"ret":3})"));
    client()->UserState();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(client()->online);
    EXPECT_TRUE(client()->registered);
    EXPECT_TRUE(capture.contains("response code:HTTP Status Code:500 , tag = ret"));
}

TEST_F(HTTPManagerReplyTest, NullResponseClearsOnlineWithoutALog) {
    engine::LogCapture capture;
    client()->onHttpRequestCompleted(nullptr, nullptr, 0);
    EXPECT_FALSE(client()->online);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(HTTPManagerReplyTest, OnlyTheFirstPictureAddressOfAReplyIsDownloaded) {
    const std::string first = "\x89PNG\r\n\x1a\n first picture";
    game_.on("/pic/a.png", testsupport::HttpReply(200, first, "image/png"));
    game_.on("/pic/b.png", testsupport::HttpReply(200, "\x89PNG\r\n\x1a\n second", "image/png"));
    const std::string body = R"({"ret":0,"image":[7,")" + game_.url("/pic/a.png") + R"(",")" +
                             game_.url("/pic/b.png") + R"("]})";
    answer(kLogin, body, [] { client()->UserState(); });

    auto seen = game_.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/pic/a.png");
    // The reply file keeps the JSON; the picture file the picture.
    EXPECT_EQ(readFile(writable("rpresent01.png")), first);
    EXPECT_EQ(readFile(writable("qwe.json")), body);
    EXPECT_EQ(profile()->pictureUrl, game_.url("/pic/a.png"));
    EXPECT_EQ(profile()->serverImage, game_.url("/pic/a.png"));
}

TEST_F(HTTPManagerReplyTest, PictureAddressesThatAreNotHttpAreRefused) {
    const std::string base = game_.url("/pic/");
    const std::string longPath = std::string(2048 - base.size() + 1, 'a');
    const std::string refused[] = {
        "ftp://127.0.0.1/pic/a.png", "file:///etc/passwd", "/pic/a.png", "http://", "http:///pic/a.png",
        "https://?x", base + "a b.png", base + "a\x01.png", base + "\xE5\x9B\xBE.png", base + longPath, "",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url.substr(0, 60));
        profile()->pictureUrl = "before";
        engine::LogCapture capture;
        std::string escaped;
        for (char c : url) {
            if (c == '"' || c == '\\') escaped += '\\';
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                escaped += hex;
            } else {
                escaped += c;
            }
        }
        answer(kLogin, R"({"ret":0,"image":[")" + escaped + R"(",")" + base + R"(ok.png"]})",
               [] { client()->UserState(); });
        EXPECT_EQ(game_.requestCount(), 1u);
        game_.clearRequests();
        EXPECT_EQ(profile()->pictureUrl, "before");
        EXPECT_TRUE(capture.contains("HTTPManager: the picture address in the reply to tag 0 is not an http(s) "
                                     "address of at most 2048 bytes; not downloaded"));
        EXPECT_EQ(capture.lines().size(), 2u);
    }
}

TEST_F(HTTPManagerReplyTest, PictureAddressesUpToTheLimitAndInAnyCaseAreDownloaded) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string base = game_.url("/pic/");
    const std::string longPath = "/pic/" + std::string(2048 - base.size(), 'a');
    game_.on(longPath, testsupport::HttpReply(200, png + "long", "image/png"));
    game_.on("/pic/upper.png", testsupport::HttpReply(200, png + "upper", "image/png"));
    const std::string upper = "HTTP://" + game_.url("/pic/upper.png").substr(7);
    for (const auto& [url, kept] : {std::pair{game_.url(longPath), png + "long"}, std::pair{upper, png + "upper"}}) {
        SCOPED_TRACE(url.substr(0, 60));
        ASSERT_LE(url.size(), 2048u);
        answer(kLogin, R"({"ret":0,"image":[")" + url + R"("]})", [] { client()->UserState(); });
        EXPECT_EQ(readFile(writable("rpresent01.png")), kept);
        EXPECT_EQ(profile()->pictureUrl, url);
    }
}

TEST_F(HTTPManagerReplyTest, OnlyPngAndJpegPicturesWithinTheSizeCapAreKept) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string jpeg = "\xFF\xD8\xFF\xE0";
    const size_t cap = 2 * 1024 * 1024;
    struct Case {
        const char* name;
        std::string body;
        bool kept;
        const char* line;
    };
    const Case cases[] = {
        {"png", png + "pixels", true, nullptr},
        {"jpeg", jpeg + "pixels", true, nullptr},
        {"png at the cap", png + std::string(cap - png.size(), 'p'), true, nullptr},
        {"png over the cap", png + std::string(cap - png.size() + 1, 'p'), false,
         "HTTPManager: the picture is over 2097152 bytes; not kept"},
        {"html page", "<html>not found</html>", false, "HTTPManager: the picture is not a PNG or JPEG file; not kept"},
        {"script", "#!/bin/sh\nrm -rf /\n", false, "HTTPManager: the picture is not a PNG or JPEG file; not kept"},
        {"short png", png.substr(0, 7), false, "HTTPManager: the picture is not a PNG or JPEG file; not kept"},
        {"empty", "", false, "HTTPManager: the picture is not a PNG or JPEG file; not kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(writable("rpresent01.png"), "old picture");
        game_.on("/pic/p", testsupport::HttpReply(200, c.body, "image/png"));
        engine::LogCapture capture;
        answer(kLogin, R"({"image":[")" + game_.url("/pic/p") + R"("]})", [] { client()->UserState(); });
        EXPECT_EQ(readFile(writable("rpresent01.png")), c.kept ? c.body : "old picture");
        EXPECT_EQ(capture.contains(c.line ? c.line : "HTTPManager: the picture"), c.line != nullptr);
        // Written whole or not at all: no temporary file is left behind.
        int pictures = 0;
        for (const auto& item : std::filesystem::directory_iterator(dir_)) {
            if (item.path().filename().string().rfind("rpresent01", 0) == 0) ++pictures;
        }
        EXPECT_EQ(pictures, 1);
    }
}

TEST_F(HTTPManagerReplyTest, VipMonthCardReplyNeverLandsInThePictureFile) {
    writeFile(writable("rpresent01.png"), "picture");
    answer("/Mirvash/Player/AddVipMonthCard", R"({"ret":3})", [] { client()->PostVIP(); });
    EXPECT_EQ(readFile(writable("rpresent01.png")), "picture");
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"ret":3})");
    EXPECT_FALSE(client()->registered);
}

TEST_F(HTTPManagerReplyTest, ReplyIsStillUsedWhenTheReplyFileCannotBeWritten) {
    // A folder in the way of the file makes the write fail.
    std::filesystem::create_directories(writable("qwe.json") + "/x");
    engine::LogCapture capture;
    answer("/Mirvash/Utils/GetDate", R"({"year":2031})", [] { client()->getTime(); });
    EXPECT_EQ(profile()->todayYear, 2031);
    EXPECT_TRUE(client()->online);
}

TEST_F(HTTPManagerReplyTest, DefaultServerWithNothingListeningLeavesTheProfile) {
    ServerConfig::getInstance().resetToDefaults();
    ASSERT_TRUE(ServerConfig::getInstance().setServer(ServerConfig::Game, "127.0.0.1",
                                                      testsupport::LoopbackServer::closedPort()));
    client()->getTime();
    client()->getRank();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(client()->online);
    EXPECT_EQ(profile()->todayYear, 2015);
    EXPECT_EQ(profile()->myMatchRank, 0);
}

} // namespace
