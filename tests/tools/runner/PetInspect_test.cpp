// inspect pets: the run's pets read through the host.
#include "app/Global.h"
#include "hero/Hero.h"
#include "hero/HeroTypes.h"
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

// Through 20 s of a real course on a sprint, the runner pets never sink
// below the ground's top and never pass their columns (a slay item takes them
// away for a while; they walk back).
TEST_F(PetInspectTest, RunnerPetsKeepUpThroughTheCourse) {
    runner::ScriptHost host(app);
    host.runText("run 2 adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 1\n");
    Global* global = Global::getInstance();
    ASSERT_NE(global->hero, nullptr);
    ASSERT_EQ(global->pets.size(), 3u);
    global->hero->addHeroBuff(BuffSprint, -1, 100);
    int homeFrames = 0;
    // The hero brings a pet back to its column on the frame after its slay.
    bool slayed[2] = {false, false};
    for (int i = 0; i < 1200; ++i) {
        host.execute("frames 1");
        for (size_t p = 0; p < 2; ++p) {
            const Pet* pet = global->pets.at(p);
            const bool skip = pet->getAttackSlay() || slayed[p];
            slayed[p] = pet->getAttackSlay();
            if (skip) continue;
            SCOPED_TRACE(i);
            ASSERT_GE(pet->getPositionY(), 81);
            ASSERT_LE(pet->getPositionX(), Pet::slotPoint(pet->getPewId()).x);
            if (pet->getPositionX() == Pet::slotPoint(pet->getPewId()).x) ++homeFrames;
        }
    }
    EXPECT_GT(homeFrames, 1000);
}

} // namespace
