/*
 * Pins down how the profile turns passing time into lives and login streaks, with engine::Clock
 * under the tests' control. One group steps updateLife second by second; another sets the stored
 * mark MINSSSSSS and lets settime credit the time away; the rest feed dates into the day
 * arithmetic and the two login checks. Countdown, lives, mark and last login are state of the
 * profile, so a test sets them up, calls the step and reads them back.
 */
#include "tests/app/GamedataUITestFixture.h"

#include <vector>

using engine::Clock;

namespace {
constexpr int kNow = static_cast<int>(GamedataUITest::kStart);
} // namespace

// ---- The clock step ----

TEST_F(GamedataUITest, ClockCountsOneSecondPerDistinctSecond) {
    GamedataUI* g = profile();
    g->SetIsFirstGame(false);
    g->setLifeNum(2);
    g->setFirst_Min();
    // Sixty steps of 1/61 s cover 60/61 s, so every call falls in the same whole second and only
    // the first one counts: 599 becomes 598.
    for (int i = 0; i < 60; ++i) {
        g->updateLife();
        Clock::advance(1.0 / 61);
    }
    EXPECT_EQ(g->_getSS(), 598);
    // The countdown started in this second.
    EXPECT_EQ(g->getMIN(), kNow);
    Clock::setFixed(GamedataUITest::kStart + 1);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 597);
    // A stall of three seconds counts one.
    Clock::advance(3);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 596);
    EXPECT_EQ(g->getMIN(), kNow);
    EXPECT_EQ(g->getLifeNum(), 2);
}

// Reaching 0 and giving the life happen in one step: 598 calls bring 599 to 1, and the next call
// adds a life and puts 599 back.
TEST_F(GamedataUITest, A599SecondCountdownGivesOneLife) {
    GamedataUI* g = profile();
    g->setLifeNum(3);
    g->setFirst_Min();
    for (int s = 0; s < 598; ++s) {
        g->updateLife();
        Clock::advance(1);
    }
    EXPECT_EQ(g->_getSS(), 1);
    EXPECT_EQ(g->getLifeNum(), 3);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 599);
    EXPECT_EQ(g->getLifeNum(), 4);
    // The next countdown marks its start at its first step.
    Clock::advance(1);
    g->updateLife();
    EXPECT_EQ(g->getMIN(), kNow + 599);
    EXPECT_EQ(g->_getSS(), 598);
}

TEST_F(GamedataUITest, ClockStopsAtFiveLivesAndResumesWhereItStood) {
    GamedataUI* g = profile();
    g->setLifeNum(4);
    g->_setSS(2);
    // 123 stands for a mark that no step here may touch: a step writes the mark when it starts
    // from 599, and this countdown starts from 2.
    g->setMIN(123);
    g->setFirst_Min();
    g->updateLife();
    Clock::advance(1);
    g->updateLife();
    EXPECT_EQ(g->getLifeNum(), 5);
    EXPECT_EQ(g->_getSS(), 599);
    // At the cap nothing moves, not even the mark of a standing 599.
    for (int s = 0; s < 700; ++s) {
        // 700 seconds exceed a full countdown of 599, so a clock still running would have given a
        // sixth life.
        Clock::advance(1);
        g->updateLife();
    }
    EXPECT_EQ(g->getLifeNum(), 5);
    EXPECT_EQ(g->_getSS(), 599);
    EXPECT_EQ(g->getMIN(), 123);

    // Above the cap (a purchase) in the middle of a countdown.
    g->setLifeNum(8);
    g->_setSS(300);
    Clock::advance(1);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 300);
    // Spending down to 4 resumes from 300.
    g->setLifeNum(4);
    Clock::advance(1);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 299);
}

// setFirst_Min gives lastLifeSecond a value from 0 to 59, which cannot equal the clock's present
// second, so the next updateLife counts even though the clock has not moved: 10 becomes 9.
TEST_F(GamedataUITest, PrimedClockCountsAtOnceOnTheHub) {
    GamedataUI* g = profile();
    g->setLifeNum(0);
    g->_setSS(10);
    // Without priming, a step in the second last counted does nothing.
    g->lastLifeSecond = kNow;
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 10);
    g->setFirst_Min();
    EXPECT_GE(g->lastLifeSecond, 0);
    EXPECT_LE(g->lastLifeSecond, 59);
    g->updateLife();
    EXPECT_EQ(g->_getSS(), 9);
    EXPECT_EQ(g->lastLifeSecond, kNow);
}

// ---- Offline credit at the loading pass ----

TEST_F(GamedataUITest, OfflineCreditTable) {
    struct Row {
        const char* name;
        int lives;
        int ss;
        int away; // seconds since MINSSSSSS; negative: the clock was set back
        int livesAfter;
        int ssAfter;
        // False from five lives up: settime then leaves MINSSSSSS alone, and the next pass
        // measures from the older mark.
        bool markMoves;
    };
    // Ten whole minutes give one life, up to five, and put the countdown back to 599: 30 minutes
    // bring 2 lives to 5. A shorter absence comes off the countdown in seconds, so 590 - 540 = 50
    // and 599 - 599 = 0, while 300 - 540 = -240 is refused and 300 stays. A negative time away
    // gives and takes nothing.
    const Row rows[] = {
        {"30 min, 2 lives", 2, 450, 30 * 60, 5, 599, true},
        {"25 min, 4 lives: gained 2, capped", 4, 450, 25 * 60, 5, 599, true},
        {"9 min, SSLABEL 300 stays", 3, 300, 9 * 60, 3, 300, true},
        {"9 min, SSLABEL 590", 3, 590, 9 * 60, 3, 50, true},
        {"9 min 59 s, SSLABEL 599", 1, 599, 599, 1, 0, true},
        {"10 min, one life", 1, 599, 10 * 60, 2, 599, true},
        {"59 min from 0 lives", 0, 599, 59 * 60, 5, 599, true},
        {"60 min from 0 lives, capped", 0, 599, 60 * 60, 5, 599, true},
        {"no time away", 2, 321, 0, 2, 321, true},
        {"5 lives: countdown refreshed, mark kept", 5, 100, 30 * 60, 5, 599, false},
        {"7 lives: 100 - 180 is not stored", 7, 100, 3 * 60, 7, 100, false},
        {"clock set back an hour", 2, 300, -3600, 2, 300, true},
        {"clock set back a day, 0 lives", 0, 17, -86400, 0, 17, true},
        {"clock set back with 5 lives", 5, 40, -600, 5, 40, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GamedataUI* g = profile();
        g->SetIsFirstGame(false);
        g->setLifeNum(row.lives);
        g->_setSS(row.ss);
        // An away of -3600 puts the mark an hour in the future, as after the clock was set back.
        g->setMIN(kNow - row.away);
        g->settime();
        EXPECT_EQ(g->getLifeNum(), row.livesAfter);
        EXPECT_EQ(g->_getSS(), row.ssAfter);
        EXPECT_EQ(g->getMIN(), row.markMoves ? kNow : kNow - row.away);
        EXPECT_LE(g->_getSS(), 599);
    }
}

// The first-game flag keeps its default of true here, so an hour away, enough for five lives,
// earns none and only moves the mark.
TEST_F(GamedataUITest, OfflineCreditMarksTheTimeOnAFirstGame) {
    GamedataUI* g = profile();
    g->setLifeNum(0);
    g->setMIN(kNow - 3600);
    g->settime();
    EXPECT_EQ(g->getMIN(), kNow);
    EXPECT_EQ(g->getLifeNum(), 0);
    EXPECT_EQ(g->_getSS(), 599);
}

TEST_F(GamedataUITest, AtFiveLivesTheNextPassMeasuresFromTheEarlierMark) {
    GamedataUI* g = profile();
    g->SetIsFirstGame(false);
    g->setLifeNum(5);
    g->_setSS(599);
    g->setMIN(kNow - 300);
    g->settime();
    EXPECT_EQ(g->getMIN(), kNow - 300);
    g->setLifeNum(3);
    // The five minutes beyond the tenth are not carried over: 15 / 10 = 1 life, and both countdown
    // and mark start afresh.
    Clock::advance(600);
    g->settime();
    // 900 s since the earlier mark: 15 minutes, one life.
    EXPECT_EQ(g->getLifeNum(), 4);
    EXPECT_EQ(g->_getSS(), 599);
    EXPECT_EQ(g->getMIN(), kNow + 600);
}

TEST_F(GamedataUITest, MinutesBetweenSecondsAreCutTowardZero) {
    struct Row {
        int from, to, minutes;
    };
    // Division cuts instead of rounding down: -59 seconds is 0 minutes, not -1, and 601 seconds is
    // 10.
    const Row rows[] = {{0, 59, 0}, {0, 60, 1}, {100, 40, -1}, {0, -59, 0}, {kNow - 601, kNow, 10}};
    for (const Row& r : rows) EXPECT_EQ(profile()->MINJL(r.from, r.to), r.minutes) << r.from << " " << r.to;
}

// ---- Day numbers and the daily login ----

TEST_F(GamedataUITest, DayNumbersCountFrom2014WithGregorianLeapYears) {
    struct Row {
        int y, m, d, day;
    };
    // 2014-01-01 is day 1. 2015-08-20 gives 365 + 212 + 20 = 597, and 2016-03-01 counts 29 days
    // for February: 730 + 60 + 1 = 791.
    const Row rows[] = {
        {2014, 1, 1, 1},
        {2014, 12, 31, 365},
        {2015, 1, 1, 366},
        {2015, 8, 20, 365 + 31 + 28 + 31 + 30 + 31 + 30 + 31 + 20},
        {2016, 3, 1, 365 + 365 + 31 + 29 + 1},
        {2017, 1, 1, 365 + 365 + 366 + 1},
        // Years before 2014 add nothing; only the months of the year count.
        {2013, 5, 5, 31 + 28 + 31 + 30 + 5},
    };
    for (const Row& r : rows) EXPECT_EQ(profile()->timeSum(r.y, r.m, r.d), r.day) << r.y << "-" << r.m << "-" << r.d;
}

TEST_F(GamedataUITest, DaysBetweenDates) {
    struct Row {
        int y1, m1, d1, y2, m2, d2, days;
    };
    // The result is the first date minus the second, so it is negative when the first is earlier.
    // The last row spans nine years with two leap days: 3287 + 122 - 232 = 3177.
    const Row rows[] = {
        {2016, 2, 29, 2016, 2, 28, 1},
        {2016, 3, 1, 2016, 2, 29, 1},
        {2017, 1, 1, 2016, 12, 31, 1},
        {2015, 8, 20, 2015, 8, 18, 2},
        {2015, 8, 18, 2015, 8, 20, -2},
        {2100, 3, 1, 2100, 2, 28, 1}, // not a leap year
        {2400, 3, 1, 2400, 2, 28, 2}, // a leap year
        {2024, 5, 1, 2015, 8, 20, 365 * 9 + 2 + 31 + 29 + 31 + 30 + 1 - (31 + 28 + 31 + 30 + 31 + 30 + 31 + 20)},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(profile()->TimeJL(r.y1, r.m1, r.d1, r.y2, r.m2, r.d2), r.days)
            << r.y1 << "-" << r.m1 << "-" << r.d1 << " from " << r.y2 << "-" << r.m2 << "-" << r.d2;
    }
}

TEST_F(GamedataUITest, LoginStreakTable) {
    struct Row {
        int ly, lm, ld, streak;
        int ty, tm, td;
        int streakAfter;
    };
    // One day later adds 1, but a streak of 7 goes back to 1; a gap of two days or more also gives
    // 1. The same day or an earlier one leaves the streak as it was. The last row has equal days
    // of the month but lies 31 days apart, and so is a gap.
    const Row rows[] = {
        {2016, 2, 28, 1, 2016, 2, 29, 2},
        {2016, 2, 29, 6, 2016, 3, 1, 7},
        {2016, 12, 31, 7, 2017, 1, 1, 1},
        {2016, 5, 5, 4, 2016, 5, 5, 4},
        {2016, 5, 5, 4, 2016, 4, 30, 4},
        {2016, 5, 5, 5, 2016, 5, 7, 1},
        {2016, 5, 5, 3, 2016, 6, 5, 1},
    };
    for (const Row& r : rows) {
        GamedataUI* g = profile();
        g->setLastYear(r.ly);
        g->setLastMonth(r.lm);
        g->setLastDay(r.ld);
        g->setLandCount(r.streak);
        g->todayYear = r.ty;
        g->todayMonth = r.tm;
        g->todayDay = r.td;
        g->judgecontinuenum();
        EXPECT_EQ(g->getLandCount(), r.streakAfter) << r.ty << "-" << r.tm << "-" << r.td;
        // The streak alone changes; the last login day is isFirstLoginPerDay's.
        EXPECT_EQ(g->getLastDay(), r.ld);
    }
}

TEST_F(GamedataUITest, FirstLoginOfTheDayTable) {
    struct Row {
        int ty, tm, td;
        // Year decides before month and month before day: 2017-01-01 is later than 2016-06-15
        // although its month and day are both smaller.
        bool first;
    };
    // Against a last login on 2016-06-15.
    const Row rows[] = {
        {2017, 1, 1, true},  {2016, 7, 1, true},   {2016, 6, 16, true},  {2016, 6, 15, false},
        {2016, 6, 14, false}, {2016, 5, 30, false}, {2015, 12, 31, false},
    };
    for (const Row& r : rows) {
        GamedataUI* g = profile();
        g->setLastYear(2016);
        g->setLastMonth(6);
        g->setLastDay(15);
        g->todayYear = r.ty;
        g->todayMonth = r.tm;
        g->todayDay = r.td;
        EXPECT_EQ(g->isFirstLoginPerDay(), r.first) << r.ty << "-" << r.tm << "-" << r.td;
        // Today is stored even when it is earlier than the last login, so the stored date can move
        // backwards.
        EXPECT_EQ(g->getLastYear(), r.ty);
        EXPECT_EQ(g->getLastMonth(), r.tm);
        EXPECT_EQ(g->getLastDay(), r.td);
    }
}

namespace {
// What the title of each launch does.
bool titleLogin(GamedataUI* g, int y, int m, int d) {
    g->todayYear = y;
    g->todayMonth = m;
    g->todayDay = d;
    // The streak comes first because it needs the distance to the previous login;
    // isFirstLoginPerDay then overwrites that date with today, which would make the distance 0.
    g->judgecontinuenum();
    return g->isFirstLoginPerDay();
}
} // namespace

TEST_F(GamedataUITest, FirstLaunchIsAFirstLoginWithStreakOne) {
    GamedataUI* g = profile();
    g->_initdata();
    g->setLandCount(5);
    // No date reply yet: today is still 2015-08-20, two days after 2015-08-18.
    EXPECT_TRUE(titleLogin(g, 2015, 8, 20));
    EXPECT_EQ(g->getLandCount(), 1);
    EXPECT_EQ(g->getLastYear(), 2015);
    EXPECT_EQ(g->getLastMonth(), 8);
    EXPECT_EQ(g->getLastDay(), 20);
}

TEST_F(GamedataUITest, StaleDefaultDateIsNoFirstLogin) {
    GamedataUI* g = profile();
    g->setLastYear(2024);
    g->setLastMonth(5);
    g->setLastDay(1);
    g->setLandCount(3);
    EXPECT_FALSE(titleLogin(g, 2015, 8, 20));
    EXPECT_EQ(g->getLandCount(), 3);
    EXPECT_EQ(g->getLastYear(), 2015);
    EXPECT_EQ(g->getLastDay(), 20);
}

TEST_F(GamedataUITest, StreakRunsToSevenThenStartsAgain) {
    GamedataUI* g = profile();
    g->setLastYear(2016);
    g->setLastMonth(2);
    g->setLastDay(26);
    g->setLandCount(1);
    struct Day {
        int m, d, streak;
    };
    const Day days[] = {{2, 27, 2}, {2, 28, 3}, {2, 29, 4}, {3, 1, 5}, {3, 2, 6},
                        {3, 3, 7},  {3, 4, 1},  {3, 5, 2},  {3, 5, 2}, {3, 9, 1}};
    // Entries 7 and 8 are the same 5 March, so their results must differ while the streak stays 2.
    bool firsts[std::size(days)];
    for (size_t i = 0; i < std::size(days); ++i) {
        firsts[i] = titleLogin(g, 2016, days[i].m, days[i].d);
        EXPECT_EQ(g->getLandCount(), days[i].streak) << days[i].m << "-" << days[i].d;
    }
    // The same day twice is a first login only the first time.
    EXPECT_TRUE(firsts[7]);
    EXPECT_FALSE(firsts[8]);
    EXPECT_TRUE(firsts[9]);
}
