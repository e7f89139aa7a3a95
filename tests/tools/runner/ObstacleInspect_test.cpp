// inspect obstacles: the sky-obstacle layer of a run read through the host.
#include "tests/tools/runner/RunHostFixture.h"

#include "engine/scene/Director.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;

class ObstacleInspectTest : public RunHostFixture {
protected:
    ObstacleInspectTest() : RunHostFixture("runner_obstacles") {}
};

TEST_F(ObstacleInspectTest, LayerFieldsThenEachObstacle) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect obstacles"), ElementsAre("error: nothing to inspect named obstacles"));
    // Level 2: background set 2, first map's sky-obstacle map 1 (tile 0 after a gap of 1200).
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    EXPECT_THAT(host.execute("inspect obstacles"),
                ElementsAre("field obstacleCount 0", "field obstacleX 1200", "field obstacleIndex 0",
                            "field isMore true", "field mapLength 1", "field layerX 0"));
    // 7 points a frame: the right edge passes 1200 on frame 58.
    host.execute("frames 57");
    EXPECT_THAT(host.execute("inspect obstacles")[0], "field obstacleCount 0");
    host.execute("frames 1");
    EXPECT_THAT(host.execute("inspect obstacles"),
                ElementsAre("field obstacleCount 1", "field obstacleX 1200", "field obstacleIndex 0",
                            "field isMore false", "field mapLength 1", "field layerX -406", "field 0.tile 0",
                            "field 0.x 1230", "field 0.y 215", "field 0.boxX 1200", "field 0.boxY 200",
                            "field 0.boxWidth 60", "field 0.boxHeight 30", "field 0.state \"intact\""));
}

} // namespace
