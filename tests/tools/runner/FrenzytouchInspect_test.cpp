// inspect frenzytouch and the drag through the host: during the frenzy, once
// the pets have reached their places, a drag moves the hero up and down
// within a third of the screen height and the top edge.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/GamedataUI.h"
#include "app/Global.h"
#include "hero/Hero.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;

class FrenzytouchInspectTest : public RunHostFixture {
protected:
    FrenzytouchInspectTest() : RunHostFixture("runner_frenzytouch") {}

    static double heroY(runner::ScriptHost& host) { return std::stod(field(host.execute("inspect hero"), "y")); }
};

TEST_F(FrenzytouchInspectTest, TheLayerRecordsEveryTouchAndADragSteersOnlyOnceTheFrenzyHasArrived) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect frenzytouch"), ElementsAre("error: nothing to inspect named frenzytouch"));
    // Level 2's fixed pets come along: they set the frenzy's arrival.
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    // The card's touch came after the layer: it was sampled.
    EXPECT_THAT(host.execute("inspect frenzytouch"),
                ElementsAre("field lastTouchLocation.x 400", "field lastTouchLocation.y 240",
                            "field crazyBlasting false", "field arrivedLocation false"));
    ASSERT_GE(std::stoi(field(host.execute("inspect hero"), "pets")), 1);

    // Outside the frenzy a drag moves nothing but is sampled.
    double y = heroY(host);
    EXPECT_THAT(host.runText("touch began 600 300\ntouch moved 600 350\n"),
                ElementsAre("ok touch began (600,300)", "ok touch moved (600,350)"));
    EXPECT_EQ(heroY(host), y);
    runner::Answer touch = host.execute("inspect frenzytouch");
    EXPECT_EQ(field(touch, "lastTouchLocation.x"), "600");
    EXPECT_EQ(field(touch, "lastTouchLocation.y"), "350");
    host.execute("touch ended 600 350");

    Hero* hero = Global::getInstance()->hero;
    ASSERT_NE(hero, nullptr);
    GamedataUI::getInstance()->setBaozouNum(3);
    hero->crazyBlasting();
    host.execute("seconds 0.5");
    touch = host.execute("inspect frenzytouch");
    EXPECT_EQ(field(touch, "crazyBlasting"), "true");
    EXPECT_EQ(field(touch, "arrivedLocation"), "false");
    // In the frenzy, not yet arrived: still nothing.
    y = heroY(host);
    host.runText("touch began 600 300\ntouch moved 600 250\ntouch ended 600 250\n");
    EXPECT_EQ(heroY(host), y);

    // The waves start 2 s in, and the pets' slays set the arrival; the hero
    // has risen to 360 by 3.5 s.
    host.execute("seconds 3.5");
    ASSERT_EQ(field(host.execute("inspect frenzytouch"), "arrivedLocation"), "true");
    y = heroY(host);
    const double petY = std::stod(field(host.execute("inspect hero"), "pet.0.y"));
    host.runText("touch began 600 300\ntouch moved 580 250\n");
    EXPECT_EQ(heroY(host), y - 50);
    EXPECT_EQ(std::stod(field(host.execute("inspect hero"), "pet.0.y")), petY - 50);
    // Below a third of the height (160) nothing moves for that sample.
    const double tooFar = y - 50 - 160 + 1;
    host.execute("touch moved 580 " + std::to_string(static_cast<int>(250 - tooFar)));
    EXPECT_EQ(heroY(host), y - 50);
    host.execute("touch ended 580 0");
}

TEST_F(FrenzytouchInspectTest, TheHudsPauseButtonStillPausesUnderTheLayer) {
    runner::ScriptHost host(app);
    host.runText("run 2 match\ntap Button_skip\nframes 1\n");
    const runner::Answer tap = host.execute("tap Button_pause");
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].rfind("ok tap Button_pause at (", 0), 0u);
    EXPECT_EQ(field(host.execute("inspect hud"), "pauseDialog"), "true");
    const std::string at = tap[0].substr(tap[0].find('(') + 1);
    const runner::Answer touch = host.execute("inspect frenzytouch");
    EXPECT_EQ(field(touch, "lastTouchLocation.x") + "," + field(touch, "lastTouchLocation.y") + ")", at);
}

} // namespace
