// A run through the host that meets the course: coins taken, a monster
// scored, power-ups picked up, and the score they make.
#include "tests/tools/runner/RunHostFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CourseRunTest : public RunHostFixture {
protected:
    CourseRunTest() : RunHostFixture("runner_course") {}
};

TEST_F(CourseRunTest, TwentySecondsOfLevelTwoTakeCoinsAMonsterAndItems) {
    runner::ScriptHost host(app);
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n"
                 "seconds 20\n");
    const runner::Answer play = host.execute("inspect play");
    const runner::Answer hero = host.execute("inspect hero");
    const int distance = std::stoi(field(play, "mapDistance"));
    const int coins = std::stoi(field(play, "coinScore"));
    const int monsters = std::stoi(field(play, "enemyScore"));
    EXPECT_GT(distance, 200);
    EXPECT_GT(coins, 0);
    EXPECT_GE(monsters, 100);
    EXPECT_GT(std::stoi(field(hero, "propsTaken")), 0);
    EXPECT_EQ(field(hero, "dead"), "false");
    // The same script always meets the same course: the recorded run.
    EXPECT_EQ(distance, 252);
    EXPECT_EQ(coins, 1180);
    EXPECT_EQ(monsters, 200);
    EXPECT_EQ(field(play, "gameScore"), "4624");
}

} // namespace
