// inspect boss and inspect bullets: a boss level through the host, with a
// full set of pets, to the boss's death.
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "hero/Hero.h"
#include "hero/HeroTypes.h"
#include "hero/Pet.h"
#include "tests/tools/runner/RunHostFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class BossInspectTest : public RunHostFixture {
protected:
    BossInspectTest() : RunHostFixture("runner_boss") {}

    // Pets 0 to 3 in the run slots, 4 and 5 in the fly slots.
    static void fullPetSet() {
        GamedataUI* profile = GamedataUI::getInstance();
        for (int slot = 0; slot < 4; ++slot) profile->setPetRunCase(slot, slot);
        for (int slot = 0; slot < 2; ++slot) profile->setPetFlyCase(slot, 4 + slot);
    }
    static void start(runner::ScriptHost& host, int level) {
        host.runText("run " + std::to_string(level) +
                     " adventure\ntap Button_skip\ntouch began 400 240\ntouch ended 400 240\nseconds 1\n");
    }
};

struct LevelCase {
    int level;
    int kind;
    // As inspect prints it, quoted.
    const char* movement;
    const char* x;
    const char* hp;
};

const LevelCase kLevels[] = {
    {6, 1, "\"boss2fly\"", "500", "240"},
    {7, 2, "\"boss3fly\"", "600", "480"},
    {8, 3, "\"boss4fly\"", "600", "720"},
};

} // namespace

TEST_F(BossInspectTest, EachFlyingBossLevelShowsItsBossAndItsBar) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.level);
        runner::ScriptHost host(app);
        start(host, c.level);
        const runner::Answer boss = host.execute("inspect boss");
        EXPECT_EQ(field(boss, "kind"), std::to_string(c.kind));
        EXPECT_EQ(field(boss, "movement"), c.movement);
        EXPECT_EQ(field(boss, "x"), c.x);
        EXPECT_EQ(field(boss, "y"), "200");
        EXPECT_EQ(field(boss, "hp"), c.hp);
        EXPECT_EQ(field(boss, "maxHp"), c.hp);
        EXPECT_EQ(field(boss, "dead"), "false");
        EXPECT_EQ(field(boss, "barVisible"), "true");
        EXPECT_EQ(field(boss, "dropsDone"), "0");
        // The first drop of tile 6 at 2 s.
        host.execute("seconds 1.5");
        const runner::Answer dropped = host.execute("inspect boss");
        EXPECT_EQ(field(dropped, "dropTile"), "6");
        EXPECT_EQ(field(dropped, "dropsDone"), "1");
    }
}

TEST_F(BossInspectTest, TheWalkingBossOfLevelFourLandsAndShowsItsBar) {
    runner::ScriptHost host(app);
    start(host, 4);
    const runner::Answer boss = host.execute("inspect boss");
    EXPECT_EQ(field(boss, "kind"), "0");
    EXPECT_EQ(field(boss, "state"), "0");
    EXPECT_EQ(field(boss, "x"), "600");
    EXPECT_EQ(field(boss, "y"), "85");
    EXPECT_EQ(field(boss, "barVisible"), "true");
}

TEST_F(BossInspectTest, PetShotsFlyHomeAndBringTheBossDown) {
    fullPetSet();
    runner::ScriptHost host(app);
    EXPECT_THAT(host.execute("inspect bullets"), ElementsAre("error: nothing to inspect named bullets"));
    start(host, 6);
    Global* global = Global::getInstance();
    ASSERT_EQ(global->pets.size(), 6u);
    EXPECT_EQ(field(host.execute("inspect bullets"), "bulletCount"), "0");
    // One volley as the pet-attack item fires it: six shots of 40 take the
    // 240 HP to exactly 0, where the boss still lives.
    for (size_t i = 0; i < global->pets.size(); ++i) global->pets.at(i)->attackAddBullet(10, 40);
    const runner::Answer flying = host.execute("inspect bullets");
    EXPECT_EQ(field(flying, "bulletCount"), "6");
    EXPECT_EQ(field(flying, "0.kind"), "10");
    EXPECT_EQ(field(flying, "0.armature"), "\"gj_pet_ptgj\"");
    EXPECT_EQ(field(flying, "0.atk"), "40");
    EXPECT_EQ(field(flying, "0.blown"), "0");
    host.execute("seconds 1.5");
    const runner::Answer hurt = host.execute("inspect boss");
    EXPECT_EQ(field(hurt, "hp"), "0");
    EXPECT_EQ(field(hurt, "dead"), "false");
    // The next shot kills it.
    global->pets.at(0)->attackAddBullet(10, 40);
    host.execute("seconds 1.5");
    const runner::Answer dead = host.execute("inspect boss");
    EXPECT_EQ(field(dead, "dead"), "true");
    EXPECT_EQ(field(dead, "hp"), "0");
    EXPECT_EQ(field(dead, "barVisible"), "false");
    EXPECT_EQ(global->missionCount[MissionKillBoss], 1);
}

// The first shot leaves its warning at 6.5 s and meets the hero near x 294:
// the run stops in the death's pause, unless a shield takes the shot.
TEST_F(BossInspectTest, TheBossesFirstShotKillsTheHeroUnlessShielded) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield);
        runner::ScriptHost host(app);
        start(host, 6);
        Global* global = Global::getInstance();
        ASSERT_NE(global->hero, nullptr);
        if (shield) global->hero->addHeroBuff(BuffShield, -1, 30);
        host.execute("seconds 5.6");
        const runner::Answer warning = host.execute("inspect bullets");
        EXPECT_EQ(field(warning, "0.kind"), "11");
        EXPECT_EQ(field(warning, "0.x"), "800");
        EXPECT_EQ(field(warning, "0.warning"), "true");
        host.execute("seconds 2");
        EXPECT_EQ(field(host.execute("inspect play"), "paused"), shield ? "false" : "true");
        if (shield) {
            EXPECT_FALSE(global->hero->getHeroIsBuff(BuffShield));
            EXPECT_EQ(field(host.execute("inspect bullets"), "bulletCount"), "0");
        }
    }
}
