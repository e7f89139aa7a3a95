// inspect background and the bonus stage through the host: each level's
// variant scrolls its layers at their fractions of the scroll step, faster
// while the hero flies, and a competition run swaps in the bonus look for
// every bonus stage and back after bonus map 73.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/Global.h"
#include "hero/Hero.h"
#include "run/GameLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ::testing::ElementsAre;

class BackgroundInspectTest : public RunHostFixture {
protected:
    BackgroundInspectTest() : RunHostFixture("runner_background") {}

    double number(const runner::Answer& answer, const std::string& name) {
        const std::string value = field(answer, name);
        EXPECT_FALSE(value.empty()) << name;
        return value.empty() ? NAN : std::stod(value);
    }

    // An adventure run released from its card, or a competition run.
    void startRun(runner::ScriptHost& host, int level, bool match) {
        host.execute("run " + std::to_string(level) + (match ? " match" : " adventure"));
        host.execute("tap Button_skip");
        if (!match) host.runText("touch began 400 240\ntouch ended 400 240\nseconds 0.5\n");
    }

    // Over one frame, each picture of the background moved by its layer's
    // share of the step: layer 2 0.06 k, layer 3 0.08 k, layer 4 the step.
    void expectOneFrameOfScroll(runner::ScriptHost& host, int variant, double k) {
        const runner::Answer before = host.execute("inspect background");
        EXPECT_EQ(field(before, "bgVariant"), std::to_string(variant));
        const double step = number(host.execute("inspect play"), "step");
        host.execute("frames 1");
        const runner::Answer after = host.execute("inspect background");
        EXPECT_EQ(number(host.execute("inspect play"), "step"), step);
        const int pictures = static_cast<int>(number(after, "pictures"));
        EXPECT_EQ(pictures, variant == 1 ? 5 : variant == 4 ? 3 : 5);
        for (int i = 0; i < pictures; ++i) {
            const std::string at = std::to_string(i) + ".";
            const int layer = static_cast<int>(number(after, at + "layer"));
            const double share = layer == 1 ? 0 : layer == 2 ? 0.06 * k : layer == 3 ? 0.08 * k : 1;
            SCOPED_TRACE(testing::Message() << "variant " << variant << " picture " << i << " layer " << layer);
            EXPECT_NEAR(number(after, at + "x") - number(before, at + "x"), step * share, 2e-3);
            EXPECT_EQ(field(after, at + "y"), field(before, at + "y"));
        }
    }
};

TEST_F(BackgroundInspectTest, EachLevelsVariantScrollsItsLayersByTheirShareOfTheStep) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect background"), ElementsAre("error: nothing to inspect named background"));
    // Levels 1 to 4 of the sample tables name backgrounds 1 to 4.
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        startRun(host, level, false);
        ASSERT_EQ(field(host.execute("inspect play"), "paused"), "false");
        ASSERT_EQ(field(host.execute("inspect hero"), "state"), "0");
        const runner::Answer background = host.execute("inspect background");
        EXPECT_EQ(field(background, "paused"), "false");
        EXPECT_EQ(field(background, "0.tag"), "1");
        EXPECT_EQ(field(background, "0.x"), "0");
        EXPECT_EQ(field(background, "0.y"), "0");
        expectOneFrameOfScroll(host, level, 3);
    }
}

TEST_F(BackgroundInspectTest, TheFirstSampleStepMovesLayersTwoAndThreeBy126And168) {
    runner::ScriptHost host(app);
    startRun(host, 2, false);
    const runner::Answer before = host.execute("inspect background");
    EXPECT_THAT(std::vector<std::string>(before.begin(), before.begin() + 8),
                ElementsAre("field bgVariant 2", "field paused false", "field pictures 5", "field 0.tag 1",
                            "field 0.layer 1", "field 0.x 0", "field 0.y 0", "field 0.width 800"));
    host.execute("frames 1");
    const runner::Answer after = host.execute("inspect background");
    EXPECT_EQ(field(after, "1.x"), "-1.26");
    EXPECT_EQ(field(after, "2.x"), "1022.74");
    EXPECT_EQ(field(after, "3.x"), "-1.68");
    EXPECT_EQ(field(after, "4.x"), "1022.32");
}

TEST_F(BackgroundInspectTest, AFlyingHeroScrollsTheLayersFasterPerVariant) {
    runner::ScriptHost host(app);
    // Variants 2 and 3 ten times the step's share, 1 and 4 five times.
    const struct {
        int level;
        double k;
    } cases[] = {{2, 10}, {3, 10}, {1, 5}, {4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        startRun(host, c.level, false);
        Hero* hero = Global::getInstance()->hero;
        ASSERT_NE(hero, nullptr);
        hero->addHeroBuff(BuffSprint, -1, 3);
        host.execute("frames 2");
        ASSERT_EQ(field(host.execute("inspect hero"), "state"), "6");
        expectOneFrameOfScroll(host, c.level, c.k);
    }
}

TEST_F(BackgroundInspectTest, ThePausedRunHoldsItsBackground) {
    runner::ScriptHost host(app);
    startRun(host, 3, false);
    host.execute("tap Button_pause");
    const runner::Answer paused = host.execute("inspect background");
    EXPECT_EQ(field(paused, "paused"), "true");
    host.execute("seconds 1");
    EXPECT_EQ(host.execute("inspect background"), paused);
}

// The competition's bonus stage, from its trigger at 700 m of bonus distance
// to its end after bonus map 73, and again at the next 700 m.
TEST_F(BackgroundInspectTest, ACompetitionRunEntersABonusStageAtEvery700MetresAndLeavesItAfterMap73) {
    runner::ScriptHost host(app);
    startRun(host, 2, true);
    const std::string own = std::to_string(Global::getInstance()->getBackGroundId());
    EXPECT_EQ(field(host.execute("inspect background"), "bgVariant"), own);
    GameLayer* play = Global::getInstance()->gameLayer;
    ASSERT_NE(play, nullptr);
    for (int stage = 1; stage <= 2; ++stage) {
        SCOPED_TRACE(stage);
        // One point short of 700 m of bonus distance: the next step triggers.
        play->setMapOffsetXRewardLevel(700 * 40 - 1);
        EXPECT_EQ(field(host.execute("inspect hud"), "uiRewardLevel"), "false");
        host.execute("frames 1");
        runner::Answer hud = host.execute("inspect hud");
        EXPECT_EQ(field(hud, "uiRewardLevel"), "true");
        EXPECT_EQ(field(hud, "bar"), "100");
        EXPECT_EQ(field(hud, "rewardFade"), "0");
        EXPECT_GE(std::stod(field(host.execute("inspect hero"), "buff.sprint.secondsLeft")), 1.9);
        // Black in 0.2 s, and the switch there.
        host.execute("frames 11");
        EXPECT_EQ(field(host.execute("inspect play"), "rewardLevel"), "false");
        EXPECT_EQ(field(host.execute("inspect background"), "bgVariant"), own);
        host.execute("frames 1");
        EXPECT_EQ(field(host.execute("inspect hud"), "rewardFade"), "255");
        EXPECT_EQ(field(host.execute("inspect play"), "rewardLevel"), "true");
        runner::Answer background = host.execute("inspect background");
        EXPECT_EQ(field(background, "bgVariant"), "1");
        EXPECT_EQ(field(background, "pictures"), "5");
        // Black for 1 s, then clear in 0.6 s.
        host.execute("seconds 1");
        EXPECT_EQ(field(host.execute("inspect hud"), "rewardFade"), "255");
        host.execute("frames 18");
        EXPECT_EQ(field(host.execute("inspect hud"), "rewardFade"), "128");
        host.execute("frames 18");
        EXPECT_EQ(field(host.execute("inspect hud"), "rewardFade"), "0");

        // The bonus maps 62 to 73 go by; after the last the ground asks the HUD out.
        int lastMap = 62;
        int frames = 0;
        while (field(host.execute("inspect hud"), "leavingRewardLevel") == "false" && frames < 4000) {
            host.execute("frames 1");
            ++frames;
            const std::string map = field(host.execute("inspect play"), "mapRewardLevelData.mapId");
            if (!map.empty() && std::stoi(map) > lastMap) lastMap = std::stoi(map);
        }
        ASSERT_LT(frames, 4000);
        EXPECT_EQ(lastMap, 73);
        EXPECT_EQ(field(host.execute("inspect play"), "mapRewardLevelData.mapId"), "62");
        EXPECT_GE(std::stod(field(host.execute("inspect hero"), "buff.sprint.secondsLeft")), 1.9);
        host.execute("frames 11");
        EXPECT_EQ(field(host.execute("inspect play"), "rewardLevel"), "true");
        host.execute("frames 1");
        runner::Answer out = host.execute("inspect play");
        EXPECT_EQ(field(out, "rewardLevel"), "false");
        EXPECT_EQ(field(out, "mapOffsetXRewardLevel"), "0");
        EXPECT_EQ(field(host.execute("inspect background"), "bgVariant"), own);
        hud = host.execute("inspect hud");
        EXPECT_EQ(field(hud, "uiRewardLevel"), "false");
        EXPECT_EQ(field(hud, "rewardFade"), "255");
        host.execute("seconds 1.6");
        EXPECT_EQ(field(host.execute("inspect hud"), "rewardFade"), "0");
        EXPECT_EQ(host.execute("scene"), runner::Answer{"scene GameScene"});
    }
}

} // namespace
