// inspect chest and inspect collect: the chest level played to its chest and
// its clear, and a boss level played to the boss's collect, through the host.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "hero/Pet.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "tests/tools/runner/RunHostFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ::testing::ElementsAre;

class ChestInspectTest : public RunHostFixture {
protected:
    ChestInspectTest() : RunHostFixture("runner_chest") {}

    void TearDown() override {
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        RunHostFixture::TearDown();
    }

    static void start(runner::ScriptHost& host, int level) {
        host.runText("run " + std::to_string(level) +
                     " adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\n");
    }
    // Single frames until the test holds; false when it never did within limit.
    static bool framesUntil(runner::ScriptHost& host, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) host.execute("frames 1");
        return done();
    }
    static float chestsGrabbed() { return Global::getInstance()->missionCount[MissionGrabChests]; }
};

} // namespace

TEST_F(ChestInspectTest, NothingToInspectOutsideARun) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect chest"), ElementsAre("error: nothing to inspect named chest"));
    EXPECT_THAT(host.execute("inspect collect"), ElementsAre("error: nothing to inspect named collect"));
}

// Level 5, the chest level: 5,904 m with BxDis 1000. The chest drops in at
// 4,904 m, backs away twice to x 580, waits with its box at x 250 and is
// grabbed once, for the target and 500 coin points; a pause during its grab
// effect (the player's pause, with its countdown) pays nothing again. The course's end then plays the clear effects
// and the clear leaves the run.
TEST_F(ChestInspectTest, TheChestLevelsChestIsGrabbedOnceAndTheCourseEndsInTheClear) {
    runner::ScriptHost host(app);
    start(host, 5);
    host.execute("seconds 300");
    runner::Answer chest = host.execute("inspect chest");
    EXPECT_EQ(field(chest, "BoxDis"), "1000");
    EXPECT_EQ(field(chest, "boxAdded"), "false");
    EXPECT_EQ(field(chest, "present"), "false");

    ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect chest"), "present") == "true"; }, 12000));
    chest = host.execute("inspect chest");
    EXPECT_EQ(field(host.execute("inspect play"), "mapDistance"), "4904");
    EXPECT_EQ(field(chest, "BoxDis"), "-1");
    EXPECT_EQ(field(chest, "boxAdded"), "true");
    EXPECT_EQ(field(chest, "state"), "3");
    EXPECT_EQ(field(chest, "movement"), "\"baoxiang\"");
    EXPECT_EQ(field(chest, "retreatsDone"), "-1");
    EXPECT_EQ(field(chest, "grabShown"), "false");
    EXPECT_EQ(field(chest, "boxWidth"), "80");
    EXPECT_EQ(field(chest, "boxHeight"), "60");
    // The HUD's chest tip, for 2 s.
    EXPECT_EQ(field(host.execute("inspect hud"), "chestTip"), "true");

    // Two retreats, each ending at x 580.
    for (const char* done : {"0", "1"}) {
        SCOPED_TRACE(done);
        ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect chest"), "retreating") == "true"; }, 3000));
        EXPECT_EQ(chestsGrabbed(), 0);
        ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect chest"), "retreatsDone") == done; }, 300));
        EXPECT_EQ(field(host.execute("inspect chest"), "x"), "580");
    }
    // The third time it stops once its box is at x 250 and waits for the hero.
    GameLayer* layer = Global::getInstance()->gameLayer;
    ASSERT_NE(layer, nullptr);
    int coins = layer->getCoinScore();
    ASSERT_TRUE(framesUntil(host, [&] {
        const runner::Answer a = host.execute("inspect chest");
        if (field(a, "grabbed") == "true") return true;
        coins = layer->getCoinScore();
        return false;
    }, 3000));
    chest = host.execute("inspect chest");
    // Within one drift (at most 0.65625 points) below 250.
    const double waitX = std::stod(field(chest, "x"));
    EXPECT_LE(waitX, 250);
    EXPECT_GT(waitX, 250 - 0.65625);
    EXPECT_EQ(field(chest, "grabShown"), "true");
    EXPECT_EQ(field(chest, "grabMovement"), "\"zhuaBX\"");
    EXPECT_EQ(chestsGrabbed(), 1);
    EXPECT_EQ(layer->getCoinScore(), coins + 500);

    // A pause and its resume while the grab effect plays.
    host.execute("frames 5");
    ASSERT_NE(Global::getInstance()->gameScene, nullptr);
    Global::getInstance()->gameScene->setGamePause(true);
    host.execute("frames 5");
    EXPECT_EQ(field(host.execute("inspect play"), "paused"), "true");
    Global::getInstance()->gameScene->setGamePause(false);
    host.execute("seconds 4");
    EXPECT_EQ(field(host.execute("inspect play"), "paused"), "false");
    chest = host.execute("inspect chest");
    EXPECT_EQ(field(chest, "present"), "false");
    EXPECT_EQ(field(chest, "boxAdded"), "true");
    EXPECT_EQ(chestsGrabbed(), 1);

    // The course's end: the clear effects, then the clear.
    GamedataUI::getInstance()->setreturnformfailorwin(false);
    ASSERT_TRUE(framesUntil(host, [&] { return layer->getChildByTag(GameLayer::TagWinLight) != nullptr; }, 12000));
    EXPECT_EQ(field(host.execute("inspect play"), "mapEnd"), "true");
    EXPECT_NE(layer->getChildByTag(GameLayer::TagWinFloor), nullptr);
    EXPECT_EQ(chestsGrabbed(), 1);
    host.execute("seconds 1.1");
    EXPECT_TRUE(GamedataUI::getInstance()->getreturnformfailorwin());
    host.execute("seconds 4");
    EXPECT_THAT(host.execute("scene"), ::testing::Not(ElementsAre("scene GameScene")));
}

// Level 6: six pet shots of 41 take the boss's 240 HP below 0. The defeat
// plays in slow motion; then, with the run stopped, the boss flies on the
// run scene, shrinks, and its pet (pet 7, "c_pet_boss2") takes its place and
// flies 420 points left; the collect's end lets the run go on.
TEST_F(ChestInspectTest, ABossLevelsBossIsCollectedAsAPetAndTheRunGoesOn) {
    GamedataUI* profile = GamedataUI::getInstance();
    for (int slot = 0; slot < 4; ++slot) profile->setPetRunCase(slot, slot);
    for (int slot = 0; slot < 2; ++slot) profile->setPetFlyCase(slot, 4 + slot);
    runner::ScriptHost host(app);
    start(host, 6);
    host.execute("seconds 1");
    Global* global = Global::getInstance();
    ASSERT_EQ(global->pets.size(), 6u);
    runner::Answer collect = host.execute("inspect collect");
    EXPECT_EQ(field(collect, "collectBoss"), "false");
    EXPECT_EQ(field(collect, "defeat.present"), "false");
    for (size_t i = 0; i < global->pets.size(); ++i) global->pets.at(i)->attackAddBullet(10, 41);

    ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect collect"), "defeat.present") == "true"; }, 300));
    EXPECT_EQ(field(host.execute("inspect boss"), "dead"), "true");
    collect = host.execute("inspect collect");
    EXPECT_EQ(field(collect, "dimmer.present"), "true");
    EXPECT_EQ(field(collect, "defeat.movement"), "\"jibaiboss\"");
    EXPECT_EQ(field(collect, "defeat.x"), "400");
    EXPECT_EQ(field(collect, "defeat.y"), "240");
    runner::Answer play = host.execute("inspect play");
    EXPECT_EQ(field(play, "timeScale"), "0.2");
    EXPECT_EQ(field(play, "paused"), "false");

    ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect collect"), "collectBoss") == "true"; }, 300));
    collect = host.execute("inspect collect");
    EXPECT_EQ(field(collect, "defeat.present"), "false");
    EXPECT_EQ(field(collect, "dimmer.present"), "false");
    EXPECT_EQ(field(collect, "background.movement"), "\"beijing\"");
    EXPECT_EQ(field(collect, "opening.movement"), "\"screen\"");
    EXPECT_EQ(field(collect, "boss.movement"), "\"boss2fly\"");
    EXPECT_EQ(field(collect, "boss.x"), "640");
    EXPECT_EQ(field(collect, "boss.y"), "230");
    play = host.execute("inspect play");
    EXPECT_EQ(field(play, "paused"), "true");
    EXPECT_EQ(field(play, "timeScale"), "1");
    EXPECT_EQ(field(host.execute("inspect boss"), "visible"), "false");

    ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect collect"), "pet.present") == "true"; }, 300));
    collect = host.execute("inspect collect");
    EXPECT_EQ(field(collect, "animation.movement"), "\"souji\"");
    EXPECT_EQ(field(collect, "boss.scale"), "0");
    EXPECT_EQ(field(collect, "pet.armature"), "\"c_pet_boss2\"");
    EXPECT_EQ(field(collect, "pet.movement"), "\"pet_boss2\"");
    EXPECT_EQ(field(collect, "pet.x"), "640");
    EXPECT_EQ(field(collect, "pet.y"), "230");
    host.execute("seconds 2.2");
    collect = host.execute("inspect collect");
    EXPECT_EQ(field(collect, "pet.x"), "220");
    const std::string offset = field(host.execute("inspect play"), "mapOffsetX");

    ASSERT_TRUE(framesUntil(host, [&] { return field(host.execute("inspect collect"), "collectBoss") == "false"; }, 300));
    collect = host.execute("inspect collect");
    for (const char* part : {"background", "opening", "boss", "pet", "animation"}) {
        EXPECT_EQ(field(collect, std::string(part) + ".present"), "false") << part;
    }
    EXPECT_EQ(field(host.execute("inspect play"), "mapOffsetX"), offset);
    host.execute("frames 10");
    play = host.execute("inspect play");
    EXPECT_EQ(field(play, "paused"), "false");
    EXPECT_NE(field(play, "mapOffsetX"), offset);
    EXPECT_EQ(field(host.execute("inspect hero"), "dead"), "false");
    EXPECT_EQ(global->missionCount[MissionKillBoss], 1);
}
