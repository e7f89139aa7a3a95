// inspect pets: the run's pets read through the host.
#include "app/Global.h"
#include "hero/Pet.h"
#include "tests/tools/runner/RunHostFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class PetInspectTest : public RunHostFixture {
protected:
    PetInspectTest() : RunHostFixture("runner_pets") {}
};

// Level 2 teaches with fixed pets: 2 and 3 in run slots 2 and 3, 5 in fly
// slot 4. Once released, the runner pets stand on the ground and the flyer
// bobs; a slay attack shows its flag and the time it still holds.
TEST_F(PetInspectTest, ThePetsOfTheRunThenEachPet) {
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect pets"), ElementsAre("error: nothing to inspect named pets"));
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 2\n");
    const runner::Answer answer = host.execute("inspect pets");
    ASSERT_EQ(answer.size(), 31u);
    EXPECT_EQ(answer[0], "field petCount 3");
    EXPECT_THAT(std::vector<std::string>(answer.begin() + 1, answer.begin() + 11),
                ElementsAre("field 0.kind 2", "field 0.slot 2", "field 0.x 150", "field 0.y 81", "field 0.state 0",
                            "field 0.vy 0", "field 0.gravity -4000", "field 0.slay false", "field 0.slayTimeLeft 0",
                            "field 0.leaving false"));
    EXPECT_EQ(field(answer, "1.kind"), "3");
    EXPECT_EQ(field(answer, "1.slot"), "3");
    EXPECT_EQ(field(answer, "2.kind"), "5");
    EXPECT_EQ(field(answer, "2.slot"), "4");
    EXPECT_EQ(field(answer, "2.x"), "300");
    Global::getInstance()->pets.at(0)->addAttackSlay();
    host.execute("seconds 1");
    const runner::Answer slaying = host.execute("inspect pets");
    EXPECT_EQ(field(slaying, "0.slay"), "true");
    EXPECT_EQ(field(slaying, "0.x"), "150");
    EXPECT_EQ(field(slaying, "0.y"), "170");
    EXPECT_EQ(field(slaying, "0.slayTimeLeft"), "1");
}

} // namespace
