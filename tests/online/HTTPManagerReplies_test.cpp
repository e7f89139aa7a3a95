/*
 * Checks how the game's HTTP client turns server replies into profile fields, files on disk, flags
 * and log lines. A test sets a canned reply on a loopback server, calls a client request, steps
 * frames until the reply is handled, and then reads the results. The first tests do this through
 * `answer` and check single fields; the later, table-driven ones walk a list of the client's
 * requests and compare snapshots of the profile from before and after. Profile, client and result
 * score outlive a single request, so loops over cases put back the state they depend on before
 * sending.
 */
#include "tests/online/OnlineTestFixture.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// These paths must match what the client requests exactly. The competition and the level reference
// end alike and differ in the Match or Story part.
const char* const kLogin = "/Mirvash/Player/Login";
const char* const kRankReference = "/Mirvash/Match/RankReference";
const char* const kLevelReference = "/Mirvash/Story/RankReference";
const char* const kRankRange = "/Mirvash/Match/RankRange";

// Rank entry i: "p<i>", place firstRank + i, avatar i mod 8, score 1000 - i.
std::string entry(int i, int firstRank = 100) {
    // entry(2, 35) gives {"name":"p2","rank":37,"face":2,"score":998}. Name and score depend on
    // the index alone, so a check can tell which entry landed in a row whatever place the list
    // starts from.
    return R"({"name":"p)" + std::to_string(i) + R"(","rank":)" + std::to_string(firstRank + i) +
           R"(,"face":)" + std::to_string(i % 8) + R"(,"score":)" + std::to_string(1000 - i) + "}";
}

// Builds a JSON array of consecutive entries: list(3, 1) holds places 1, 2, 3 with scores 1000,
// 999, 998. A count of 0 gives "[]".
std::string list(int count, int firstRank = 100) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ',';
        out += entry(i, firstRank);
    }
    out += ']';
    return out;
}

// Adds helpers for sending one request and for checking board slots. Slots 0 to 5 are the
// competition board and 6 to 11 the level board, both in the same profile arrays.
class HTTPManagerReplyTest : public OnlineTest {
protected:
    // Answers `path` with `body`, sends the request and steps frames until the reply is handled.
    void answer(const char* path, const std::string& body, const std::function<void()>& send,
                testsupport::LoopbackServer* server = nullptr) {
        (server ? *server : game_).on(path, testsupport::HttpReply(200, body, "application/json"));
        // The reply has to be in place before this call, since the request may reach the server as
        // soon as frames are stepped.
        send();
        // A failed ASSERT here leaves this helper, not the calling test, so the checks after the
        // call still run and may fail as well.
        ASSERT_TRUE(waitForReplies());
    }

    // Board slot `slot` holds rank entry `i`.
    static void expectRow(int slot, int i, int firstRank = 100) {
        // The helper is called in loops, so the trace names the slot and entry; the failing line
        // alone would not tell them apart.
        SCOPED_TRACE("slot " + std::to_string(slot) + " entry " + std::to_string(i));
        EXPECT_EQ(profile()->boardName[slot], "p" + std::to_string(i));
        EXPECT_EQ(profile()->boardRank[slot], firstRank + i);
        EXPECT_EQ(profile()->boardFace[slot], i % 8);
        EXPECT_EQ(profile()->boardScore[slot], 1000 - i);
    }
    // Board slot `slot` still has its initial value.
    static void expectUntouched(int slot) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " untouched");
        EXPECT_EQ(profile()->boardName[slot], "");
        // The initial place is the row within the board, not 0: slot 2 and slot 8 both start with
        // 2.
        EXPECT_EQ(profile()->boardRank[slot], slot % 6);
        EXPECT_EQ(profile()->boardScore[slot], 0);
    }
};

// An integer `ret` sets `registered`: 3 clears it, 0 and 1 set it. A reply without `ret`, or with
// one that is not an integer, leaves the flag as it was.
TEST_F(HTTPManagerReplyTest, RetSetsTheRegisteredFlag) {
    struct Case {
        const char* body;
        bool before;
        bool after;
        int lastRet;
    };
    // The cases without a usable `ret` expect the flag to stay as it was, and for the empty object
    // both starting values are tried. "3" is a string and 3.0 a floating-point number, so neither
    // counts as the integer 3 and the last value stays -1.
    const Case cases[] = {
        {R"({"ret":0})", false, true, 0},  {R"({"ret":3})", true, false, 3}, {R"({"ret":1})", false, true, 1},
        {R"({})", false, false, -1},       {R"({})", true, true, -1},        {R"({"ret":"3"})", true, true, -1},
        {R"({"ret":3.0})", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        client()->registered = c.before;
        // Puts back -1 for each case, so that a value left by the previous reply can't pass for
        // one just stored.
        profile()->lastReplyRet = -1;
        answer(kLogin, c.body, [] { client()->UserState(); });
        EXPECT_EQ(client()->registered, c.after);
        EXPECT_EQ(profile()->lastReplyRet, c.lastRet);
        // None of the codes in the table touches the competition; code 6, in the next test, closes
        // it.
        EXPECT_TRUE(profile()->matchOpen);
    }
}

// Code 6 clears `matchOpen` and leaves the player registered. The second reply shows that an
// ordinary code 0 does not open the competition again.
TEST_F(HTTPManagerReplyTest, RetSixClosesTheCompetitionForGood) {
    answer(kLogin, R"({"ret":6})", [] { client()->UserState(); });
    EXPECT_FALSE(profile()->matchOpen);
    EXPECT_TRUE(client()->registered);
    answer(kLogin, R"({"ret":0})", [] { client()->UserState(); });
    EXPECT_FALSE(profile()->matchOpen);
}

TEST_F(HTTPManagerReplyTest, EveryReplyIsWrittenToTheReplyFileByteForByte) {
    // The UTF-8 title and the mixed line ends after the object would show any re-encoding,
    // trimming or text-mode translation on the way to the file. The parser must also accept the
    // trailing white space.
    const std::string body = "{\"ret\":0,\"title\":\"\xE6\xAF\x94\xE8\xB5\x9B\"}\n\r\n";
    answer(kLogin, body, [] { client()->UserState(); });
    EXPECT_EQ(readFile(writable("qwe.json")), body);
    EXPECT_EQ(profile()->eventTexts[0], "\xE6\xAF\x94\xE8\xB5\x9B");
    // The next reply replaces it.
    answer("/Mirvash/Utils/GetDate", R"({"year":2024})", [] { client()->getTime(); });
    // This body is shorter than the first, so a write that didn't truncate the file would leave
    // the old tail behind.
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"year":2024})");
}

// Date, texts and month card members are taken from this event reply although other requests ask
// for them too. `overplus` and `popNotice` belong to the getReward_2 and Notice_Up requests, so
// here they keep their initial -1 and 1.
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

// Type checks work per member. The one good member, month 11, is stored as 12, while the string
// year, the fractional day, the numeric title and the null text each leave the old value without
// spoiling the rest.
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

    // This request goes to the configuration server, so the reply must be set on `conf_`; the
    // default server of `answer` would never see it.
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

// A list of three fills rows 0 to 2 from the top; rows 3 to 5 and the whole level board keep their
// initial values.
TEST_F(HTTPManagerReplyTest, TopThreeFillTheFirstCompetitionRows) {
    answer(kRankRange, R"({"list":)" + list(3) + "}", [] { client()->getRank123(); });
    for (int j = 0; j < 3; ++j) expectRow(j, j);
    for (int slot = 3; slot < 12; ++slot) expectUntouched(slot);
}

// Nine entries are more than the six competition rows. Entries 6 to 8 must be dropped, because
// slot 6 is already the first row of the level board.
TEST_F(HTTPManagerReplyTest, ALongTopListNeverReachesTheLevelBoard) {
    answer(kRankRange, R"({"list":)" + list(9) + "}", [] { client()->getRank123(); });
    for (int j = 0; j < 6; ++j) expectRow(j, j);
    for (int slot = 6; slot < 12; ++slot) expectUntouched(slot);
}

// Entry 1 lacks a score and entry 2 is a number, not an object. An entry's row comes from its
// index in the list, so a bad one leaves a gap and entry 3 still lands in row 3 instead of moving
// up.
TEST_F(HTTPManagerReplyTest, BadRankEntriesLeaveTheirRows) {
    answer(kRankRange,
           R"({"list":[)" + entry(0) + R"(,{"name":"x","rank":1,"face":2},5,)" + entry(3) + "]}",
           [] { client()->getRank123(); });
    expectRow(0, 0);
    expectUntouched(1);
    expectUntouched(2);
    expectRow(3, 3);
}

// Which rows are filled depends on the list's size and the player's place. The stored best score
// comes from the entry whose place equals `myrank`, not from a fixed index: with first place 35
// and `myrank` 40 that is entry 5, score 995; with first place 1 and `myrank` 3 it is entry 2,
// score 998.
TEST_F(HTTPManagerReplyTest, CompetitionBoardAroundThePlayer) {
    struct Case {
        int size;
        const char* myrank; // as the reply gives it
        int firstRank;      // the place of the list's first entry
        int myMatchRank;    // afterwards
        bool layout;
        // Entry shown on competition rows 0..5, -1 for an untouched row.
        int rows[6];
        // The stored best competition score afterwards (77 before).
        int matchScore;
    };
    // The lists of 7, 8 and 11 show entries 4 to 6 on rows 3 to 5. With exactly six, places 1, 2
    // and 4 show all entries, while place 9 shows entries 3 to 5 and sets the layout flag. Sizes 5
    // and 12 fill no row and take no score, but the player's own place is stored all the same.
    const Case cases[] = {
        // Five before the player, the player (entry 5), five after.
        {11, "40", 35, 40, false, {-1, -1, -1, 4, 5, 6}, 995},
        {7, "40", 35, 40, false, {-1, -1, -1, 4, 5, 6}, 995},
        // Near the top: the player is entry 2; entry 5 is another player.
        {8, "3", 1, 3, false, {-1, -1, -1, 4, 5, 6}, 998},
        {6, "1", 1, 1, false, {0, 1, 2, 3, 4, 5}, 1000},
        {6, "4", 1, 4, false, {0, 1, 2, 3, 4, 5}, 997},
        {6, "9", 4, 9, true, {-1, -1, -1, 3, 4, 5}, 995},
        // The player is not on the list: no one else's score is taken.
        {11, "40", 100, 40, false, {-1, -1, -1, 4, 5, 6}, 77},
        {6, "2", 100, 2, false, {0, 1, 2, 3, 4, 5}, 77},
        // No usable own place in the reply: the rows fill, the best stays.
        {11, "\"40\"", 35, 0, false, {-1, -1, -1, 4, 5, 6}, 77},
        {5, "3", 1, 3, true, {-1, -1, -1, -1, -1, -1}, 77},
        {12, "3", 1, 3, true, {-1, -1, -1, -1, -1, -1}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " myrank " + c.myrank + " first " +
                     std::to_string(c.firstRank));
        resetProfile();
        // 77 is no entry's score (the lists here give 989 to 1000), so it stands for "not
        // replaced".
        profile()->setMatchScore(77);
        // Lists of a size the board takes set the layout; others leave it.
        const bool used = c.size >= 6 && c.size <= 11;
        // For a size that is used the flag starts as the opposite of the expected value, so a
        // reply that never wrote it would fail. For size 5 or 12 it starts as the expected value,
        // so any write that changed it would fail.
        profile()->matchBoardLayout = used ? !c.layout : c.layout;
        // `myrank` is pasted in as raw JSON text, which lets one case send the quoted "40" as a
        // string.
        answer(kRankReference, std::string(R"({"myrank":)") + c.myrank + R"(,"list":)" + list(c.size, c.firstRank) + "}",
               [] { client()->getRank(); });
        EXPECT_EQ(profile()->myMatchRank, c.myMatchRank);
        EXPECT_EQ(profile()->matchBoardLayout, c.layout);
        for (int row = 0; row < 6; ++row) {
            if (c.rows[row] < 0) expectUntouched(row);
            else expectRow(row, c.rows[row], c.firstRank);
        }
        for (int slot = 6; slot < 12; ++slot) expectUntouched(slot);
        EXPECT_EQ(profile()->getMatchScore(), c.matchScore);
    }
}

// Covers the level board in slots 6 to 11. The list's places start at 100 in every case, so
// `myrank` never matches an entry; the expected rows follow from `myrank` and the list's size
// alone.
TEST_F(HTTPManagerReplyTest, LevelBoardAroundThePlayer) {
    struct Case {
        int size;
        int myrank;
        // A 9 here is the preset from the loop below and means that the reply must not change the
        // layout.
        int layout;
        int rows[6];
    };
    // Far from the top, entry 5 is the player. With 11 entries, rows 0 to 5 show entries 3 to 8.
    // With 7, entries 3 to 6 fill rows 0 to 3 and the last two rows stay untouched, as the list
    // has no entry 7. With 9 the window moves up to entries 2 to 7 so that all six rows are
    // filled.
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
        // The competition half of the shared arrays must not change when a level reply is stored.
        for (int slot = 0; slot < 6; ++slot) expectUntouched(slot);
    }
}

// The closing brace is missing, so `ret` and `year` can be read before the error is met. Neither
// may be applied: the whole body has to parse first. The connection itself worked, so `online`
// stays true.
TEST_F(HTTPManagerReplyTest, MalformedReplyLogsOneLineAndChangesNothing) {
    writeFile(writable("qwe.json"), "old");
    client()->registered = false;
    engine::LogCapture capture;
    answer(kLogin, R"({"ret":3,"year":2030)", [] { client()->UserState(); });
    // The status line comes first and ends in "tag = ret" for the other requests too, so it does
    // not tell which request was answered.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"response code:HTTP Status Code:200 , tag = ret",
                                                         "HTTPManager-> err!"}));
    // The file holds what came, the profile what it had.
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"ret":3,"year":2030)");
    EXPECT_FALSE(client()->registered);
    EXPECT_EQ(profile()->todayYear, 2015);
    EXPECT_TRUE(client()->online);
}

TEST_F(HTTPManagerReplyTest, DeeplyNestedRepliesDoNotCrash) {
    // As deep as a reply under the size cap can be.
    const std::string open(500000, '[');
    const std::string close(500000, ']');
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
    // The list's single entry is itself an array, not a rank object, so row 0 keeps its initial
    // values.
    expectUntouched(0);
}

// Each date member is checked on its own range and skipped alone. Months run from 0 to 11 in the
// reply and from 1 to 12 in the profile.
TEST_F(HTTPManagerReplyTest, DateMembersOutsideTheCalendarAreSkipped) {
    struct Case {
        const char* body;
        int year, month, day;
        const char* line; // the one log line beside the status line, or null
    };
    // An expected 2015, 8 or 20 is the profile's initial date, meaning that member was absent or
    // skipped. The range must be checked before 1 is added to the month, since 2147483647 + 1
    // overflows an int. With month -1 and day 3, the day is still stored.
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
        // The expected dates build on the initial one, so a date kept from the previous case would
        // break them.
        resetProfile();
        engine::LogCapture capture;
        answer("/Mirvash/Utils/GetDate", c.body, [] { client()->getTime(); });
        EXPECT_EQ(profile()->todayYear, c.year);
        EXPECT_EQ(profile()->todayMonth, c.month);
        EXPECT_EQ(profile()->todayDay, c.day);
        std::vector<std::string> expected{"response code:HTTP Status Code:200 , tag = ret"};
        if (c.line) expected.emplace_back(c.line);
        // Compares the whole log, so a repeated or extra line fails as well as a missing one.
        EXPECT_EQ(capture.lines(), expected);
    }
}

// An array, a number and a string are valid JSON but hold no members to read; the empty body is
// not JSON at all. All four are expected to end the same way.
TEST_F(HTTPManagerReplyTest, ReplyThatIsNotAnObjectLogsOneLineAndChangesNothing) {
    for (const char* body : {"[1,2,3]", "3", "\"ret\"", ""}) {
        SCOPED_TRACE(body);
        engine::LogCapture capture;
        answer(kLogin, body, [] { client()->UserState(); });
        // One line for the status and one for the rejected body.
        EXPECT_EQ(capture.lines().size(), 2u);
        EXPECT_TRUE(client()->registered);
        EXPECT_EQ(profile()->todayYear, 2015);
    }
}

// A failed connection clears `online` and leaves profile and reply file as the last good reply
// left them.
TEST_F(HTTPManagerReplyTest, RefusedConnectionKeepsTheProfileAndClearsOnline) {
    answer(kLogin, R"({"ret":0,"year":2024})", [] { client()->UserState(); });
    // Makes sure the first reply was stored; otherwise the later check for 2024 would say nothing
    // about keeping it.
    ASSERT_EQ(profile()->todayYear, 2024);
    // With the server stopped, the next request finds no listener on its port and fails to
    // connect.
    game_.stop();

    engine::LogCapture capture;
    client()->UserState();
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(client()->online);
    EXPECT_EQ(profile()->todayYear, 2024);
    EXPECT_EQ(readFile(writable("qwe.json")), R"({"ret":0,"year":2024})");
    std::vector<std::string> mine;
    for (const std::string& line : capture.lines()) {
        // Searching backwards from position 0 is a starts-with test. Other lines may be logged on
        // the way, so just these two kinds are collected, in their order.
        if (line.rfind("response code:", 0) == 0 || line.rfind("error buffer:", 0) == 0) mine.push_back(line);
    }
    ASSERT_EQ(mine.size(), 2u);
    // Status 0 means that no HTTP response came at all, unlike a 500.
    EXPECT_EQ(mine[0], "response code:HTTP Status Code:0 , tag = ret");
    // The error text depends on the system, so the check is that something follows the prefix.
    EXPECT_GT(mine[1].size(), std::string("error buffer:").size());

    // A successful reply does not set the flag again; only the menus do.
    testsupport::LoopbackServer again;
    ASSERT_TRUE(ServerConfig::getInstance().setServer(ServerConfig::Game, "127.0.0.1", again.port()));
    again.on(kLogin, testsupport::HttpReply(200, R"({"ret":0})"));
    client()->UserState();
    ASSERT_TRUE(waitForReplies());
    // Proves that the request reached the new server; without this, `online` could be false simply
    // because the request had failed again.
    EXPECT_EQ(again.requestCount(), 1u);
    EXPECT_FALSE(client()->online);
}

// A 500 counts as a failure even though a body arrives: `online` is cleared and the `ret` of 3 in
// the body is not applied, so the player stays registered.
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

// Calls the completion handler directly, with no request or frame involved. A null response must
// be handled before anything is read from it or logged.
TEST_F(HTTPManagerReplyTest, NullResponseClearsOnlineWithoutALog) {
    engine::LogCapture capture;
    client()->onHttpRequestCompleted(nullptr, nullptr, 0);
    EXPECT_FALSE(client()->online);
    EXPECT_TRUE(capture.lines().empty());
}

// One reply leads to one download at most. The number 7 is passed over because it is not a string,
// the next element is fetched, and the one after it is not.
TEST_F(HTTPManagerReplyTest, OnlyTheFirstPictureAddressOfAReplyIsDownloaded) {
    const std::string first = "\x89PNG\r\n\x1a\n first picture";
    game_.on("/pic/a.png", testsupport::HttpReply(200, first, "image/png"));
    game_.on("/pic/b.png", testsupport::HttpReply(200, "\x89PNG\r\n\x1a\n second", "image/png"));
    const std::string body = R"({"ret":0,"image":[7,")" + game_.url("/pic/a.png") + R"(",")" +
                             game_.url("/pic/b.png") + R"("]})";
    // The picture request is started by the reply, so this one wait has to cover both before the
    // files are read.
    answer(kLogin, body, [] { client()->UserState(); });

    auto seen = game_.requests();
    // The login request and one picture request; a third would mean that the second address was
    // fetched too.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/pic/a.png");
    // The reply file keeps the JSON; the picture file the picture.
    EXPECT_EQ(readFile(writable("rpresent01.png")), first);
    EXPECT_EQ(readFile(writable("qwe.json")), body);
    EXPECT_EQ(profile()->pictureUrl, game_.url("/pic/a.png"));
    EXPECT_EQ(profile()->serverImage, game_.url("/pic/a.png"));
}

// The refused addresses cover other schemes, a missing scheme or host, a space, a control
// character, bytes beyond ASCII, one byte too many, and an empty string.
TEST_F(HTTPManagerReplyTest, PictureAddressesThatAreNotHttpAreRefused) {
    const std::string base = game_.url("/pic/");
    // Makes base plus path 2049 bytes long, one over the limit.
    const std::string longPath = std::string(2048 - base.size() + 1, 'a');
    const std::string refused[] = {
        "ftp://127.0.0.1/pic/a.png", "file:///etc/passwd", "/pic/a.png", "http://", "http:///pic/a.png",
        "https://?x", base + "a b.png", base + "a\x01.png", base + "\xE5\x9B\xBE.png", base + longPath, "",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url.substr(0, 60));
        // The loop doesn't reset the profile, so this marker shows whether the refused address was
        // stored.
        profile()->pictureUrl = "before";
        engine::LogCapture capture;
        std::string escaped;
        for (char c : url) {
            if (c == '"' || c == '\\') escaped += '\\';
            // The cast matters where char is signed: bytes from 0x80 up would be negative and
            // would be escaped as control characters. JSON forbids raw control characters in
            // strings, so without the escape the reply would fail to parse and the address check
            // would never run.
            if (static_cast<unsigned char>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                escaped += hex;
            } else {
                escaped += c;
            }
        }
        // The second address is a good one. It must not be tried: a refused string ends the
        // search, unlike an element that is not a string.
        answer(kLogin, R"({"ret":0,"image":[")" + escaped + R"(",")" + base + R"(ok.png"]})",
               [] { client()->UserState(); });
        // Just the login request arrived, so no picture was asked for.
        EXPECT_EQ(game_.requestCount(), 1u);
        game_.clearRequests();
        EXPECT_EQ(profile()->pictureUrl, "before");
        EXPECT_TRUE(capture.contains("HTTPManager: the picture address in the reply to tag 0 is not an http(s) "
                                     "address of at most 2048 bytes; not downloaded"));
        // The status line and the refusal, nothing else.
        EXPECT_EQ(capture.lines().size(), 2u);
    }
}

// The counterpart of the refusals: an address of exactly the limit and one with an upper-case
// scheme are both fetched.
TEST_F(HTTPManagerReplyTest, PictureAddressesUpToTheLimitAndInAnyCaseAreDownloaded) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string base = game_.url("/pic/");
    // `base` already ends in "/pic/", so the full address is base.size() + (2048 - base.size()) =
    // 2048 bytes.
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

// Whether a picture is kept depends on its first bytes and its size, not on the declared type:
// every body here is served as image/png.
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
    // The signature is 8 bytes long, so padding with cap - 8 gives exactly 2,097,152 bytes, which
    // is kept; one more is refused. "short png" has 7 of the 8 signature bytes and is not accepted
    // as a PNG.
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
        // An old picture is in place before each case, so a refused download must leave it there
        // rather than empty or delete the file.
        writeFile(writable("rpresent01.png"), "old picture");
        game_.on("/pic/p", testsupport::HttpReply(200, c.body, "image/png"));
        engine::LogCapture capture;
        answer(kLogin, R"({"image":[")" + game_.url("/pic/p") + R"("]})", [] { client()->UserState(); });
        EXPECT_EQ(readFile(writable("rpresent01.png")), c.kept ? c.body : "old picture");
        // Without an expected line, the common prefix is searched for instead, so a kept picture
        // must not log any picture message at all.
        EXPECT_EQ(capture.contains(c.line ? c.line : "HTTPManager: the picture"), c.line != nullptr);
        // Written whole or not at all: no temporary file is left behind.
        int pictures = 0;
        // Counts by name prefix, so a temporary file named after the picture would raise the count
        // to 2.
        for (const auto& item : std::filesystem::directory_iterator(dir_)) {
            if (item.path().filename().string().rfind("rpresent01", 0) == 0) ++pictures;
        }
        EXPECT_EQ(pictures, 1);
    }
}

// The month card reply is JSON like the others: it goes to the reply file, and its `ret` of 3
// clears the registered flag.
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
    // Saving the file and using the reply are separate: a failed write must neither stop the
    // members from being stored nor count as a lost connection.
    EXPECT_EQ(profile()->todayYear, 2031);
    EXPECT_TRUE(client()->online);
}

// Two requests are under way at once and both fail. The single wait covers both, and the profile
// keeps its initial date and place.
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

namespace {

using Snapshot = std::map<std::string, std::string>;

// Every request of the client, with the server and path it goes to.
struct Sender {
    const char* name;
    void (HTTPManager::*send)();
    // The number is also cast to ServerConfig::Server when a test redirects a server, so it must
    // agree with that enum's values.
    int server; // 0 game, 1 statistics, 2 configuration
    const char* path;
};

// Serves both as the lookup table for `sender` and as the list the fault test walks. A new request
// is covered there once it has a row here.
const Sender kSenders[] = {
    {"UserState", &HTTPManager::UserState, 0, "/Mirvash/Player/Login"},
    {"login", &HTTPManager::login, 0, "/Mirvash/Player/Register"},
    {"getRank", &HTTPManager::getRank, 0, "/Mirvash/Match/RankReference"},
    {"getTime", &HTTPManager::getTime, 0, "/Mirvash/Utils/GetDate"},
    {"getReward_1", &HTTPManager::getReward_1, 0, "/Mirvash/Match/EventInfo"},
    {"getReward_2", &HTTPManager::getReward_2, 0, "/Mirvash/Match/RewardInfo"},
    {"getRank123", &HTTPManager::getRank123, 0, "/Mirvash/Match/RankRange"},
    {"getLevelRank", &HTTPManager::getLevelRank, 0, "/Mirvash/Story/RankReference"},
    {"postMatchScore", &HTTPManager::postMatchScore, 0, "/Mirvash/Match/RankUpdate"},
    {"postLevelScore", &HTTPManager::postLevelScore, 0, "/Mirvash/Story/RankUpdate"},
    {"PostVIP", &HTTPManager::PostVIP, 0, "/Mirvash/Player/AddVipMonthCard"},
    {"getVIP", &HTTPManager::getVIP, 0, "/Mirvash/Player/GetVipMonthCard"},
    {"getMR", &HTTPManager::getMR, 0, "/Mirvash/Match/RewardGet"},
    {"PostScore", &HTTPManager::PostScore, 1, "/game_data/InfoUpdate"},
    {"up", &HTTPManager::up, 2, "/GameARGV/Upgrade"},
    {"Notice_Up", &HTTPManager::Notice_Up, 2, "/GameARGV/ARGV"},
    {"nicknameUpdate", &HTTPManager::nicknameUpdate, 0, "/Mirvash/Player/Update"},
};

// Looks a request up by name. An unknown name is reported as a failure, and the first row is
// returned because the function must return some reference; the test then goes on with the wrong
// request.
const Sender& sender(const std::string& name) {
    for (const Sender& s : kSenders) {
        if (name == s.name) return s;
    }
    ADD_FAILURE() << "no request " << name;
    return kSenders[0];
}

// The snapshot names of board slot `slot` holding rank entry `i`.
void putRow(Snapshot& out, int slot, int i, int firstRank) {
    const std::string s = std::to_string(slot);
    out["boardName." + s] = "p" + std::to_string(i);
    // Set without a comparison, so callers must pick places that differ from the slot's initial
    // slot % 6. With first place 1, slot 2 goes from 2 to 3.
    out["boardRank." + s] = std::to_string(firstRank + i);
    // A face equal to the slot's initial one is no change.
    if (i % 8 != slot % 6) out["boardFace." + s] = std::to_string(i % 8);
    out["boardScore." + s] = std::to_string(1000 - i);
}

// Adds what the table tests need: picking a server by the number in a `Sender` row, and sending
// through its member pointer.
class HTTPManagerReplyTableTest : public HTTPManagerReplyTest {
protected:
    testsupport::LoopbackServer& server(int index) { return index == 0 ? game_ : index == 1 ? stats_ : conf_; }

    // Unlike `answer`, this sets no reply, so the caller must do that first.
    void sendAndWait(const Sender& s) {
        (client()->*s.send)();
        ASSERT_TRUE(waitForReplies());
    }
};

// Each case names the complete set of profile changes that its reply may cause. A member stored by
// mistake fails the comparison just as a missing one does.
TEST_F(HTTPManagerReplyTableTest, EveryReplyTagLandsInTheProfile) {
    // Members of other tags ride along in several bodies: they must be left alone.
    const std::string others = R"("overplus":4,"num":7,"popNotice":0,"rank":8,"exceed":8,"add":8,"version":9)";
    Snapshot rank1, rank5, rank6;
    // The 11-entry list starts at place 35, so rows 3 to 5 show entries 4 to 6 with places 39, 40
    // and 41.
    for (int row = 3; row < 6; ++row) putRow(rank1, row, row + 1, 35);
    rank1["myMatchRank"] = "40";
    rank1["MATCHSCORE"] = "995"; // the player's own entry, place 40
    for (int row = 0; row < 3; ++row) putRow(rank5, row, row, 1);
    // Six entries from place 4 with the player at place 9: entry 5 is the player, all six entries
    // go to slots 6 to 11, and the layout becomes 1.
    for (int row = 0; row < 6; ++row) putRow(rank6, 6 + row, row, 4);
    rank6["myLevelRank"] = "9";
    rank6["levelBoardLayout"] = "1";
    const std::string picture = game_.url("/pic/offer.png");
    game_.on("/pic/offer.png", testsupport::HttpReply(200, "\x89PNG\r\n\x1a\n offer", "image/png"));

    struct Case {
        const char* request;
        std::string body;
        Snapshot changes;
    };
    // The same member can mean different fields: `rank` is the competition place after
    // postMatchScore and the level place after postLevelScore, and the latter ignores `add`. The
    // extra members in a body belong to other requests and so must not show up among the changes.
    const Case cases[] = {
        {"UserState", R"({"ret":0,"monthcard":12,"vipgot":1,)" + others + "}",
         {{"registered", "true"}, {"lastReplyRet", "0"}, {"vipDaysLeft", "12"}, {"vipGot", "1"}}},
        {"UserState", R"({"image":[")" + picture + R"("]})", {{"pictureUrl", picture}, {"serverImage", picture}}},
        {"login", R"({"ret":3,"title":"T",)" + others + "}",
         {{"registered", "false"}, {"lastReplyRet", "3"}, {"eventTexts.0", "T"}}},
        {"getRank", R"({"myrank":40,"list":)" + list(11, 35) + "," + others + "}", rank1},
        {"getTime", R"({"year":2024,"month":11,"day":31,)" + others + "}",
         {{"todayYear", "2024"}, {"todayMonth", "12"}, {"todayDay", "31"}}},
        {"getReward_1", R"({"title":"T","notice":"N","reward":"R",)" + others + "}",
         {{"eventTexts.0", "T"}, {"eventTexts.1", "N"}, {"eventTexts.2", "R"}}},
        {"getReward_2", R"({"overplus":2,"vdesc":"V","rdesc":"D","num":7})",
         {{"overplus", "2"}, {"vdesc", "V"}, {"rdesc", "D"}}},
        {"getRank123", R"({"list":)" + list(3, 1) + "," + others + "}", rank5},
        {"getLevelRank", R"({"myrank":9,"list":)" + list(6, 4) + "," + R"("num":7})", rank6},
        {"postMatchScore", R"({"rank":17,"exceed":40,"add":3,"num":7})",
         {{"myMatchRank", "17"}, {"matchExceed", "40"}, {"matchAdd", "3"}}},
        {"postLevelScore", R"({"rank":21,"exceed":6,"add":9,"num":7})",
         {{"myLevelRank", "21"}, {"levelExceed", "6"}}},
        {"PostVIP", R"({"ret":6,"monthcard":30,)" + others + "}",
         {{"lastReplyRet", "6"}, {"matchOpen", "false"}, {"vipDaysLeft", "30"}}},
        {"getVIP", R"({"monthcard":29,"vipgot":2,)" + others + "}", {{"vipDaysLeft", "29"}, {"vipGot", "2"}}},
        {"getMR", R"({"num":50,"rank":3,"overplus":4})", {{"rewardNum", "50"}}},
        {"getMR", R"({"num":0})", {}},
        {"PostScore", R"({"ret":0,)" + others + "}", {{"lastReplyRet", "0"}}},
        {"up", R"({"vdesc":"V2",)" + others + "}", {{"vdesc", "V2"}}},
        {"Notice_Up", R"({"popNotice":0,"version":5,"upLevelUrl":"https://example.invalid/new.apk","num":7})",
         {{"popNotice", "0"}, {"serverVersion", "5"}, {"upLevelUrl", "https://example.invalid/new.apk"}}},
        {"nicknameUpdate", R"({"ret":0,"rdesc":"D2",)" + others + "}", {{"lastReplyRet", "0"}, {"rdesc", "D2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.request) + " " + c.body.substr(0, 80));
        resetProfile();
        profile()->setMatchScore(0);
        // Starts from false for UserState, so that `ret` 0 shows as a change, and from true for
        // the rest, so that the `ret` 3 sent to login does.
        client()->registered = std::string(c.request) != "UserState";
        Global::getInstance()->setResultScore(100);
        const Sender& s = sender(c.request);
        server(s.server).on(s.path, testsupport::HttpReply(200, c.body, "application/json"));
        // Taken after the set-up above, so that the set-up itself is not counted as a change.
        const Snapshot before = profileSnapshot();
        sendAndWait(s);
        EXPECT_EQ(changes(before, profileSnapshot()), c.changes);
        EXPECT_EQ(readFile(writable("qwe.json")), c.body);
        EXPECT_TRUE(client()->online);
    }
    // The picture came with the second case. Its file must still be whole after all the later
    // replies, which were written to the reply file.
    EXPECT_EQ(readFile(writable("rpresent01.png")), "\x89PNG\r\n\x1a\n offer");
}

// Sends every fault to every request. A transport fault clears `online` and leaves the reply file
// alone; bad content keeps `online` and is normally saved to the file, but not used.
TEST_F(HTTPManagerReplyTableTest, FaultyRepliesLeaveTheProfileAsItWas) {
    // A body that would change nearly everything if it were used.
    const std::string tempting =
        R"({"ret":3,"monthcard":99,"vipgot":9,"year":2030,"month":1,"day":2,"title":"X","notice":"X",)"
        R"("reward":"X","vdesc":"X","rdesc":"X","overplus":9,"rank":9,"exceed":9,"add":9,"num":9,)"
        R"("popNotice":0,"version":99,"upLevelUrl":"http://x.invalid/","myrank":1,"list":)" +
        list(6, 1) + "}";
    std::string huge = tempting;
    // Inserts the padding before the final brace, so the body stays valid JSON and its size is the
    // one reason to refuse it.
    huge.insert(huge.size() - 1, R"(,"pad":")" + std::string(HTTPManager::kMaxReplyBytes, 'x') + "\"");
    std::string wrongEntries = R"({"list":[)";
    // Eleven entries is a size the boards accept, so it is the members' types, not the length of
    // the list, that must keep the rows unchanged.
    for (int i = 0; i < 11; ++i) {
        wrongEntries += std::string(i ? "," : "") + R"({"name":)" + std::to_string(i) + R"(,"rank":")" +
                        std::to_string(i + 1) + R"(","face":null,"score":"5"})";
    }
    wrongEntries += "]}";

    enum Kind { Transport, Content };
    struct Fault {
        const char* name;
        Kind kind;
        testsupport::HttpReply reply;
        bool refused = false;
    };
    // The garbage body is given with its length, because otherwise the zero byte inside would end
    // the string early. The last two faults aim at one request each; the other requests don't read
    // that member and must ignore it.
    const Fault faults[] = {
        {"404", Transport, testsupport::HttpReply(404, tempting, "application/json")},
        {"500", Transport, testsupport::HttpReply(500, tempting, "application/json")},
        {"refused", Transport, testsupport::HttpReply(200, tempting), true},
        {"reset", Transport, testsupport::HttpReply(200, tempting, "application/json").closingAfter(10)},
        {"timeout", Transport, testsupport::HttpReply(200, tempting, "application/json").withDelay(1.0)},
        {"garbage", Content, testsupport::HttpReply(200, std::string("<html>\0\xff\xfe{\"ret\":3", 16))},
        {"huge body", Content, testsupport::HttpReply(200, huge, "application/json")},
        {"deep nesting", Content,
         testsupport::HttpReply(200, R"({"ret":3,"year":2030,"list":)" + std::string(500000, '['))},
        {"wrong member types", Content,
         testsupport::HttpReply(
             200, R"({"ret":"3","monthcard":"9","vipgot":1.5,"year":"2030","month":null,"day":[],"title":5,)"
                  R"("notice":{},"reward":true,"vdesc":1,"rdesc":[],"overplus":"9","rank":"9","exceed":9.5,)"
                  R"("add":"x","num":"9","popNotice":"0","version":"99","upLevelUrl":7,"myrank":"1",)"
                  R"("list":{"0":1},"image":"http://127.0.0.1/x.png"})")},
        {"rank entries of the wrong types", Content, testsupport::HttpReply(200, wrongEntries)},
        {"negative reward count", Content, testsupport::HttpReply(200, R"({"num":-50})")},
        {"upgrade address that is not http(s)", Content,
         testsupport::HttpReply(200, R"({"upLevelUrl":"file:///sdcard/update.apk"})")},
    };
    // Shorter than the 1.0 second delay of the timeout fault, so that request gives up before its
    // reply arrives.
    engine::HttpClient::instance().setTimeoutForRead(0.2);
    const int closed = testsupport::LoopbackServer::closedPort();
    for (const Fault& f : faults) {
        for (const Sender& s : kSenders) {
            SCOPED_TRACE(std::string(f.name) + " to " + s.name);
            resetProfile();
            profile()->setMatchScore(0);
            Global::getInstance()->setResultScore(100);
            // Set again for every run: a failed request clears the flag and a good reply does not
            // set it, so one transport fault would otherwise affect all later runs.
            client()->online = true;
            // Remembered so that the server's real port can be put back after the refused case.
            const int port = server(s.server).port();
            if (f.refused) {
                ASSERT_TRUE(ServerConfig::getInstance().setServer(static_cast<ServerConfig::Server>(s.server),
                                                                  "127.0.0.1", closed));
            }
            // Set even for the refused case. If the redirection to the closed port did not work,
            // this tempting body would arrive and change the profile.
            server(s.server).on(s.path, f.reply);
            // A known content, which shows whether the reply file was written or left alone.
            writeFile(writable("qwe.json"), "previous");
            const Snapshot before = profileSnapshot();
            sendAndWait(s);
            EXPECT_EQ(changes(before, profileSnapshot()), Snapshot{});
            if (f.kind == Transport) {
                EXPECT_FALSE(client()->online);
                EXPECT_EQ(readFile(writable("qwe.json")), "previous");
            } else {
                EXPECT_TRUE(client()->online);
                // The reply file holds what came, unless it was refused for its size.
                EXPECT_EQ(readFile(writable("qwe.json")),
                          std::string(f.name) == "huge body" ? "previous" : f.reply.body);
            }
            if (f.refused) {
                ASSERT_TRUE(ServerConfig::getInstance().setServer(static_cast<ServerConfig::Server>(s.server),
                                                                  "127.0.0.1", port));
            }
        }
    }
    // The HTTP client is shared by the whole process, so the short timeout must not stay in force
    // for later tests.
    engine::HttpClient::instance().setTimeoutForRead(30);
}

TEST_F(HTTPManagerReplyTableTest, ReplyBodiesUpToTheCapAreUsedAndOneByteMoreIsRefused) {
    for (size_t extra : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(extra);
        resetProfile();
        std::string body = R"({"year":2030,"pad":"")";
        // The text so far is 21 bytes. Adding cap - 21 - 1 + extra letters before its last quote,
        // and then the brace, gives exactly cap + extra bytes of valid JSON.
        body.insert(body.size() - 1, std::string(HTTPManager::kMaxReplyBytes - body.size() - 1 + extra, 'x'));
        body += "}";
        ASSERT_EQ(body.size(), HTTPManager::kMaxReplyBytes + extra);
        engine::LogCapture capture;
        answer("/Mirvash/Utils/GetDate", body, [] { client()->getTime(); });
        // At exactly 1,048,576 bytes the year is stored; with one byte more the whole reply is
        // dropped and the initial 2015 stays.
        EXPECT_EQ(profile()->todayYear, extra ? 2015 : 2030);
        EXPECT_EQ(capture.contains("HTTPManager: the reply to tag 2 is over 1048576 bytes; not used"), extra == 1);
    }
}

TEST_F(HTTPManagerReplyTableTest, RejectedValuesLogOneLineEach) {
    struct Case {
        const char* request;
        const char* body;
        const char* line;
    };
    const Case cases[] = {
        {"getMR", R"({"num":-50})", "HTTPManager: the reply to tag 11 has \"num\" -50, below 0; skipped"},
        {"Notice_Up", R"({"upLevelUrl":"javascript:void"})",
         "HTTPManager: the upgrade address in the reply to tag 14 is not an http(s) address of at most 2048 bytes; "
         "skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const Sender& s = sender(c.request);
        server(s.server).on(s.path, testsupport::HttpReply(200, c.body));
        engine::LogCapture capture;
        sendAndWait(s);
        // The status line and one line for the rejected value, in this order and with nothing
        // after them.
        EXPECT_EQ(capture.lines(),
                  (std::vector<std::string>{"response code:HTTP Status Code:200 , tag = ret", c.line}));
    }
    // An empty address says there is no download page.
    profile()->upLevelUrl = "http://old.invalid/";
    answer("/GameARGV/ARGV", R"({"upLevelUrl":""})", [] { client()->Notice_Up(); }, &conf_);
    EXPECT_EQ(profile()->upLevelUrl, "");
}

} // namespace
