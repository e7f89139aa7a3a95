// inspect death, fail and tally: adventure runs through the host to the
// death, a revive and the end, checked by the profile afterwards.
#include "tools/runner/ScriptHost.h"

#include "app/AppDelegate.h"
#include "app/Global.h"
#include "collection/PackageHooks.h"
#include "tests/tools/runner/RunHostFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;

// Drives a real adventure run through the script host. SetUp puts the process-wide Global into a
// known state after the base fixture is ready, since its hero, mount and slots would otherwise
// carry over from an earlier test.
class DeathInspectTest : public RunHostFixture {
protected:
    DeathInspectTest() : RunHostFixture("runner_death") {}
    void SetUp() override {
        RunHostFixture::SetUp();
        // The hooks are process-wide, so TearDown replaces them with an empty set before the base
        // fixture is torn down.
        AppDelegate::registerPackageHooks();
        Global* global = Global::getInstance();
        global->setHeroImageID(HeroImage1);
        global->setHeroMountsID(MountNone);
        std::fill(std::begin(global->propSlot), std::end(global->propSlot), -1);
        std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
    }
    void TearDown() override {
        PackageHooks::set({});
        RunHostFixture::TearDown();
    }

    // Level 4 starts on a map with holes: nobody jumps, so the hero falls
    // into the first within 2 s.
    static void runToTheFirstHole(runner::ScriptHost& host) {
        // Skip, then a full touch at the screen centre, gets the run moving; the 2 s that follow
        // contain the fall, so callers find the hero already dying.
        host.runText("run 4 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 2\n");
    }
};

// Follows one death from dying to offered to alive. The counters are unset at the start, so the
// first revive is free.
TEST_F(DeathInspectTest, ADeathWaitsForItsDecisionThenTheFailScreenRevivesTheRun) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect fail"), ElementsAre("error: nothing to inspect named fail"));
    runToTheFirstHole(host);
    runner::Answer death = host.execute("inspect death");
    EXPECT_EQ(field(death, "state"), "\"dying\"");
    EXPECT_EQ(field(death, "paused"), "true");
    // The fail screen is not there at once: the run stays paused in the dying state first, and 4 s
    // are enough to reach the offer.
    host.execute("seconds 4");
    death = host.execute("inspect death");
    EXPECT_EQ(field(death, "state"), "\"offered\"");
    EXPECT_EQ(field(death, "deathScreen"), "\"FailLayer\"");
    runner::Answer fail = host.execute("inspect fail");
    EXPECT_EQ(field(fail, "price"), "20");
    EXPECT_EQ(field(fail, "free"), "true");
    EXPECT_EQ(field(fail, "freeMark"), "true");
    EXPECT_EQ(field(fail, "barValue"), "100");

    // rfind with position 0 is a prefix test, because the answer goes on after the button's name.
    EXPECT_EQ(host.execute("tap Button_FailContinue")[0].rfind("ok tap Button_FailContinue", 0), 0u);
    host.execute("frames 1");
    death = host.execute("inspect death");
    EXPECT_EQ(field(death, "state"), "\"alive\"");
    EXPECT_EQ(field(death, "paused"), "false");
    const runner::Answer hero = host.execute("inspect hero");
    EXPECT_EQ(field(hero, "deadFly"), "false");
    // 0.983 is one second less the single 1/60 s frame run since the tap: 1 - 0.0167.
    EXPECT_EQ(field(hero, "buff.sprint.secondsLeft"), "0.983");
    // The free revive counts in FAIL__NUM and leaves DIAMOND_NUM unwritten, hence missing and not
    // 0.
    EXPECT_THAT(host.runText("get FAIL__NUM\nget LEVELFAILNUM4\nget DIAMOND_NUM\n"),
                ElementsAre("FAIL__NUM int 1", "LEVELFAILNUM4 int 1", "DIAMOND_NUM missing"));
    EXPECT_THAT(host.execute("inspect fail"), ElementsAre("error: nothing to inspect named fail"));
}

// Covers the paid path: one revive that the diamonds cover, then one that they don't.
TEST_F(DeathInspectTest, APaidReviveTakesTheDiamondsAndTheDeclinedOfferEndsTheRun) {
    runner::ScriptHost host(app);
    // With FAIL__NUM at 2 the offer is no longer free, and 25 diamonds cover the first price of 20
    // but not the next of 40.
    host.runText("set FAIL__NUM int 2\nset DIAMOND_NUM int 25\n");
    runToTheFirstHole(host);
    host.execute("seconds 4");
    EXPECT_EQ(field(host.execute("inspect fail"), "free"), "false");
    host.execute("tap Button_FailContinue");
    // 25 - 20 leaves 5.
    EXPECT_THAT(host.runText("get DIAMOND_NUM\nget LEVELFAILNUM4\n"), ElementsAre("DIAMOND_NUM int 5", "LEVELFAILNUM4 int 1"));

    // The next hole: 40 diamonds, 5 held, so the bar runs out to one offer.
    host.execute("seconds 6");
    runner::Answer fail = host.execute("inspect fail");
    // An assertion that stops the test, as the later checks make sense only on the second fail
    // screen.
    ASSERT_EQ(field(fail, "price"), "40");
    host.execute("seconds 4.1");
    fail = host.execute("inspect fail");
    EXPECT_EQ(field(fail, "countdownOffer"), "3");
    EXPECT_EQ(field(fail, "barValue"), "200");
    host.execute("tap Button_NOchaozhi");
    host.execute("frames 1");
    // Declining costs nothing: the 5 diamonds stay and FAIL__NUM keeps its 2, while the level's
    // own count now holds both deaths.
    EXPECT_THAT(host.runText("get DIAMOND_NUM\nget LEVELFAILNUM4\nget FAIL__NUM\n"),
                ElementsAre("DIAMOND_NUM int 5", "LEVELFAILNUM4 int 2", "FAIL__NUM int 2"));
    EXPECT_EQ(field(host.execute("inspect death"), "leaving"), "true");
    // Back through the loading scene.
    EXPECT_THAT(host.execute("scene"), ElementsAre("scene LoadingScene"));
}

} // namespace
