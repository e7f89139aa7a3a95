// inspect hero: the hero of a run read through the host.
#include "tests/tools/runner/RunHostFixture.h"

#include "app/Global.h"
#include "engine/scene/Director.h"
#include "hero/Hero.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class HeroInspectTest : public RunHostFixture {
protected:
    HeroInspectTest() : RunHostFixture("runner_hero") {}
};

// Before a run there is no hero; in a released run it stands on the ground
// at x 250, one point above the tile's top of 80, with level 2's three fixed
// pets; a power-up shows its time left.
TEST_F(HeroInspectTest, StateAndPowerUps) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect hero"), ElementsAre("error: nothing to inspect named hero"));
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 2\n");
    const runner::Answer first = host.execute("inspect hero");
    ASSERT_GE(first.size(), 17u);
    // The pick-up fields' values depend on the sample course's items.
    EXPECT_THAT(std::vector<std::string>(first.begin(), first.begin() + 17),
                ElementsAre("field state 0", "field x 250", "field y 81", "field vy 0", "field jumpCount 0",
                            "field jumpCountMax 2", "field crouch false", "field isCanStand false",
                            "field canStand true", "field deadFly false", "field dead false", "field scale 1",
                            ::testing::StartsWith("field propsTaken "), ::testing::StartsWith("field lastProps "),
                            "field frenzy false", "field crazyBlastingEnd false", "field pets 3"));
    Global::getInstance()->hero->addHeroBuff(BuffMagnet, -1, 6);
    host.execute("seconds 1.5");
    const runner::Answer answer = host.execute("inspect hero");
    EXPECT_EQ(field(answer, "buff.magnet.secondsLeft"), "4.5");
    // A spirit ball of pet 7: it joins in the one free fly slot, 5.
    Global::getInstance()->hero->propsEffect(15);
    const runner::Answer withPet = host.execute("inspect hero");
    EXPECT_THAT(std::vector<std::string>(withPet.end() - 5, withPet.end()),
                ElementsAre("field pet.3.kind 7", "field pet.3.slot 5", "field pet.3.slay false",
                            ::testing::StartsWith("field pet.3.x "), ::testing::StartsWith("field pet.3.y ")));
    EXPECT_NE(std::find(withPet.begin(), withPet.end(), "field pets 4"), withPet.end());
}

} // namespace
