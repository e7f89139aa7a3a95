#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

using engine::Clock;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystem(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyByAdvance) {
    Clock::setFixed(1700000000.25);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.25);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000000.25);
    Clock::advance(1.5);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000001.75);
    Clock::advance(-0.75);
    EXPECT_DOUBLE_EQ(Clock::now(), 1700000001.0);
}

TEST_F(ClockTest, TimeOfDaySplitsSecondsAndMicroseconds) {
    struct Case {
        double at;
        int64_t seconds;
        int64_t micros;
    };
    const Case cases[] = {
        {1700000000.0, 1700000000, 0},
        {1700000000.25, 1700000000, 250000},
        {1700000000.5, 1700000000, 500000},
        {12.000001, 12, 1},
        {12.9999999, 13, 0},  // rounds up into the next second
    };
    for (const auto& c : cases) {
        Clock::setFixed(c.at);
        int64_t s = -1;
        int64_t us = -1;
        Clock::timeOfDay(s, us);
        EXPECT_EQ(s, c.seconds) << c.at;
        EXPECT_EQ(us, c.micros) << c.at;
    }
}

TEST_F(ClockTest, LocalTimeIsTheCalendarTimeOfTheFixedClock) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Clock::setFixed(1700000000.9);  // 2023-11-14 22:13:20 UTC
    std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_year, 123);
    EXPECT_EQ(t.tm_mon, 10);
    EXPECT_EQ(t.tm_mday, 14);
    EXPECT_EQ(t.tm_hour, 22);
    EXPECT_EQ(t.tm_min, 13);
    EXPECT_EQ(t.tm_sec, 20);
    EXPECT_EQ(t.tm_wday, 2);
    Clock::advance(2 * 3600);
    t = Clock::localTime();
    EXPECT_EQ(t.tm_mday, 15);
    EXPECT_EQ(t.tm_hour, 0);
}

TEST_F(ClockTest, SystemClockFollowsTheWallClock) {
    Clock::setFixed(5);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isFixed());
    double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(Clock::now(), wall, 5.0);
}

} // namespace
