/*
 * Drives whole runs frame by frame and checks the play layer: scroll speed and distance, score,
 * the choice of maps, pets, bosses and the chest, pausing, and the sequences that end a course or
 * collect a beaten boss. The scroll offset is the source of much of this: distance is derived from
 * it, and distance in turn triggers speed-ups, the chest and score. Many cases take the hero out
 * first, so that nothing ends the run before the frame of interest. State lives partly in shared
 * singletons and level rows, so cases that change those put them back, and loops leave the scene
 * before starting the next run. Calling sounds() hands over the lines logged since its last call,
 * so a bare call discards older ones.
 */
#include "run/GameLayer.h"

#include "course/GameGround.h"
#include "course/tables/GroundData.h"
#include "course/tables/LevelLoad.h"
#include "engine/armature/Armature.h"
#include "engine/render/ColorLayer.h"
#include "hero/Box.h"
#include "engine/scene/Scheduler.h"
#include "hero/Boss.h"
#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/Pet.h"
#include "tests/run/RunTestFixture.h"

#include <functional>
#include <set>

namespace {

using runtest::RunTest;

// Just the start of the log line; the playback settings that follow it do not matter for counting.
constexpr const char* kSpeedUpSound = "sound playEffect in_speedup.mp3";

// Searching backwards from position 0 can match nowhere but at the start, so this is a prefix test
// that never scans the rest of the line.
int countStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

class GameLayerTest : public RunTest {};

// The scroll step for each force and time factor, at the speed-up stage the
// run is in: the Part's table, one column per stage.
struct StepRow {
    float force;
    float delta;
    int steps[4];
};
constexpr StepRow kStepTable[] = {
    {-480, 0.016f, {7, 8, 9, 10}},   {-480, 0.0288f, {13, 14, 15, 16}}, {-480, 0.0032f, {1, 2, 3, 4}},
    {-900, 0.016f, {14, 15, 16, 17}}, {-900, 0.0288f, {25, 26, 27, 28}}, {-450, 0.016f, {7, 8, 9, 10}},
    {-450, 0.0288f, {12, 13, 14, 15}}, {0, 0.016f, {0, 1, 2, 3}},         {0, 0.0288f, {0, 1, 2, 3}},
};

// Each expected step is force times delta cut to a whole number, plus the stage: -480 x 0.0288 =
// -13.8 gives 13, and 15 at stage 2. The getter returns the step as a negative number, hence the
// sign change. The normal force and delta are set again at the end, because the caller's frame
// counts depend on them.
void expectStepTable(GameLayer* layer, int stage) {
    for (const StepRow& row : kStepTable) {
        layer->setMapDrivingForce(row.force);
        layer->setGameLayerDelta(row.delta);
        EXPECT_EQ(-layer->getMapDrivingForce(), row.steps[stage])
            << "force " << row.force << " delta " << row.delta << " stage " << stage;
    }
    layer->setMapDrivingForce(-480);
    layer->setGameLayerDelta(0.016f);
}

TEST_F(GameLayerTest, SpeedUpsComeAt1500And3000And4500MetresOnTheFramesTheStepsGive) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    expectStepTable(layer, 0);
    sounds();
    // 7 points a frame reach 60000 points (1500 m) on frame 8572; then 8 a
    // frame reach 3000 m 7500 frames later, 9 reach 4500 m 6667 later, and 10
    // reach 6000 m 6000 later.
    const int speedUpFrames[] = {8572, 16072, 22739};
    int frame = 0;
    for (int stage = 0; stage < 3; ++stage) {
        // Stops one frame before the milestone, to show that the speed-up does not come early:
        // 8571 x 7 = 59997 points are still 1499 m.
        frames(speedUpFrames[stage] - 1 - frame);
        frame = speedUpFrames[stage] - 1;
        EXPECT_EQ(layer->getSpeedUpAdd(), -stage);
        EXPECT_EQ(layer->getLastMapDistance(), 1500 * (stage + 1) - 1);
        frames(1);
        ++frame;
        EXPECT_EQ(layer->getLastMapDistance(), 1500 * (stage + 1));
        EXPECT_EQ(layer->getSpeedUpAdd(), -(stage + 1)) << "frame " << frame;
        // This number counts the next milestone in units of 1500 m: it is 2 after the first
        // speed-up and goes on to 5 at 6000 m, although the speed no longer rises there.
        EXPECT_EQ(layer->getAddSpeedMapNum(), stage + 2);
        EXPECT_EQ(countStarting(sounds(), kSpeedUpSound), 1);
        ASSERT_NE(layer->getChildByTag(GameLayer::TagSpeedUpText), nullptr);
        expectStepTable(layer, stage + 1);
        const float before = layer->getMapOffsetX();
        // The frame that reaches the milestone still moves by the old step; the following one is
        // the first with the new step, 8 after the first speed-up.
        frames(1);
        ++frame;
        EXPECT_EQ(layer->getMapOffsetX() - before, 7 + stage + 1);
    }
    // At 6000 m the milestone rises, and nothing else.
    frames(28739 - frame);
    EXPECT_EQ(layer->getLastMapDistance(), 6000);
    EXPECT_EQ(layer->getAddSpeedMapNum(), 5);
    EXPECT_EQ(layer->getSpeedUpAdd(), -3);
    EXPECT_EQ(countStarting(sounds(), kSpeedUpSound), 0);
    EXPECT_EQ(layer->getMapDrivingForce(), -10);
    EXPECT_FALSE(layer->getMapEnd());
}

TEST_F(GameLayerTest, DistanceIsTheScrollOverFortyCut) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    // The slow scroll moves by 1 point a frame.
    layer->setGameLayerDelta(0.0032f);
    frames(39);
    EXPECT_EQ(layer->getMapOffsetX(), 39);
    EXPECT_EQ(layer->getMapDistance(), 0);
    frames(1);
    EXPECT_EQ(layer->getMapDistance(), 1);
}

// Coins and monsters are added before the percentage applies: 100 m x 12 + 250 + 300 = 1750, and
// 10 percent more gives 1925. The result is cut, not rounded: 1203 x 1.33 = 1599.99 becomes 1599.
// Asking for the score also stores it as the result score.
TEST_F(GameLayerTest, ScoreIsTwelvePerMetrePlusCoinsAndMonstersTimesTheBonusInSinglePrecision) {
    struct Case {
        int coins;
        int monsters;
        float percent;
        int score;
    };
    const Case cases[] = {
        {250, 300, 10, 1925},
        {0, 0, 0, 1200},
        {1, 2, 33, 1599},
        {0, 0, 100, 2400},
    };
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    // 572 frames of 7 points: 4004 points, 100 m.
    frames(572);
    ASSERT_EQ(layer->getMapDistance(), 100);
    for (const Case& c : cases) {
        BuffTime buff;
        buff.scorePercent = c.percent;
        GamedataUI::getInstance()->settotalbufftime(buff);
        layer->setCoinScore(c.coins);
        layer->setEnemyScore(c.monsters);
        EXPECT_EQ(layer->getGameScore(), c.score) << c.coins << " " << c.monsters << " " << c.percent;
        EXPECT_EQ(Global::getInstance()->getResultScore(), c.score);
    }
}

// Nothing here asks the layer for its score, so the 1200 can come just from what the frames
// themselves do.
TEST_F(GameLayerTest, TheHudKeepsTheResultScoreCurrentEveryFrame) {
    startRun(2, Match);
    withoutHero();
    frames(572);
    EXPECT_EQ(Global::getInstance()->getResultScore(), 1200);
}

TEST_F(GameLayerTest, AdventureMapsFollowTheLevelListAndTheCourseEndsAfterTheLast) {
    startRun(3, Adventure);
    withoutHero();
    GameLayer* layer = play();
    ASSERT_EQ(layer->getLevelMapIds(), (std::vector<std::string>{"4", "9"}));
    ASSERT_NE(layer->getMapData(), nullptr);
    EXPECT_EQ(layer->getMapData()->mapId, 4);
    dismissCard();
    // The ground asks for map 9 when map 4's list is laid, then ends the course.
    bool sawNine = false;
    // The frame limit keeps the case finite if the course never ends.
    for (int i = 0; i < 20000 && !layer->getMapEnd(); ++i) {
        frames(1);
        sawNine = sawNine || layer->getMapData()->mapId == 9;
    }
    EXPECT_TRUE(sawNine);
    ASSERT_TRUE(layer->getMapEnd());
    // The index is one past the last of the two maps, which is how the list counts as used up.
    EXPECT_EQ(layer->getMapIndex(), 2);
    EXPECT_EQ(layer->getMapDrivingForce(), 0);
    const float offset = layer->getMapOffsetX();
    frames(10);
    EXPECT_EQ(layer->getMapOffsetX(), offset);
    // After the end the force stays 0 whatever is asked.
    layer->setMapDrivingForce(-480);
    EXPECT_EQ(layer->getMapDrivingForceValue(), 0);
    EXPECT_EQ(layer->getMapDrivingForce(), 0);
}

// In a competition updateMapData() takes a map id, whereas in an adventure it takes a position in
// the level's list. An unknown id returns false and leaves the current map in place, so the ground
// always has data to lay. The bonus maps behave the same way: 73 is taken, and after the refusal
// of 74 it is still 73.
TEST_F(GameLayerTest, CompetitionMapsAreChosenByIdAndNeverEndTheCourse) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    ASSERT_NE(layer->getMapData(), nullptr);
    EXPECT_EQ(layer->getMapData()->mapId, 23);
    ASSERT_NE(layer->getMapRewardLevelData(), nullptr);
    EXPECT_EQ(layer->getMapRewardLevelData()->mapId, 62);
    GroundData* before = layer->getMapData();
    EXPECT_FALSE(layer->updateMapData(99));
    EXPECT_EQ(layer->getMapData(), before);
    EXPECT_TRUE(layer->updateMapData(7));
    EXPECT_EQ(layer->getMapData()->mapId, 7);
    EXPECT_TRUE(layer->initRewardLevelData(73));
    EXPECT_EQ(layer->getMapRewardLevelData()->mapId, 73);
    EXPECT_FALSE(layer->initRewardLevelData(74));
    EXPECT_EQ(layer->getMapRewardLevelData()->mapId, 73);
    frames(3000);
    EXPECT_FALSE(layer->getMapEnd());
}

// The counters belong to the GameGround class and not to one ground, so they outlive the scene.
TEST_F(GameLayerTest, ASecondCompetitionRunContinuesTheGroundsMapCounters) {
    startRun(2, Match);
    withoutHero();
    frames(3000);
    const int count = GameGround::getAddGroundCount();
    const int id = GameGround::getAddGroundId();
    // Shows that the run has moved on from its first map; otherwise the counters compared below
    // might still hold their starting values.
    EXPECT_NE(play()->getMapData()->mapId, 23);
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    startRun(2, Match);
    EXPECT_EQ(GameGround::getAddGroundCount(), count);
    EXPECT_EQ(GameGround::getAddGroundId(), id);
}

// The level's list has two entries, so position 1 is map 9 and position 2 is past the end, which
// returns false and also ends the map.
TEST_F(GameLayerTest, AnAdventureListUsedUpEndsTheMap) {
    startRun(3, Adventure);
    GameLayer* layer = play();
    EXPECT_TRUE(layer->updateMapData(1));
    EXPECT_EQ(layer->getMapData()->mapId, 9);
    EXPECT_FALSE(layer->getMapEnd());
    EXPECT_FALSE(layer->updateMapData(2));
    EXPECT_TRUE(layer->getMapEnd());
    // The bonus maps are the competition's only.
    EXPECT_TRUE(layer->initRewardLevelData(62));
    EXPECT_EQ(layer->getMapRewardLevelData(), nullptr);
}

// The ids are added to those the layer already has from its own level, so the expectation is the
// old list with the new ids behind it. Text without braces counts as one id, and empty text adds
// one empty id.
TEST_F(GameLayerTest, BraceListsOfTheLevelBecomeMapIds) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {{"{3,5,8}", {"3", "5", "8"}}, {"{7}", {"7"}}, {"7", {"7"}}, {"", {""}}};
    startRun(3, Adventure);
    for (const Case& c : cases) {
        GameLayer* layer = GameLayer::create();
        ASSERT_NE(layer, nullptr);
        std::vector<std::string> before = layer->getLevelMapIds();
        layer->getLeveData(c.text);
        before.insert(before.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(layer->getLevelMapIds(), before) << c.text;
    }
}

// Two offsets run side by side. A bonus stage freezes just the bonus one: after 20 frames the
// course is at 140 points and the bonus distance still at 70. After leaving the stage and setting
// it to 0, 6 frames give 42 points, which is 1 m.
TEST_F(GameLayerTest, InABonusStageTheBonusDistanceStandsStill) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    frames(10);
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 70);
    layer->setRewardLevel(true);
    frames(10);
    EXPECT_EQ(layer->getMapOffsetX(), 140);
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 70);
    layer->setRewardLevel(false);
    layer->setMapOffsetXRewardLevel(0);
    frames(6);
    EXPECT_EQ(layer->getMapDistanceRewardLevel(), 1);
}

// The boost raises the time factor to 0.0288, so the step becomes 13 instead of 7. Its 0.6 s are
// 36 frames, counted here as 20 + 15 + 1; the 100 paused frames between them must not count.
TEST_F(GameLayerTest, TheSpringBoostLastsSixTenthsOfASecondOfTheLayersTime) {
    GameScene* scene = startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    layer->setMapAddDrivingForce();
    EXPECT_EQ(layer->getMapDrivingForce(), -13);
    frames(20);
    // It stands still while the layer is paused.
    scene->setGameScenePause(true);
    frames(100);
    EXPECT_EQ(layer->getMapDrivingForce(), -13);
    scene->setGameScenePause(false);
    frames(15);
    EXPECT_EQ(layer->getMapDrivingForce(), -13);
    frames(1);
    EXPECT_EQ(layer->getMapDrivingForce(), -7);
}

// Asks the scheduler directly, because a ground that is still scheduled would go on laying the
// course under a stopped layer.
TEST_F(GameLayerTest, PausingStopsTheLayerAndTheGroundAndResumingRestartsThem) {
    GameScene* scene = startRun(2, Match);
    GameLayer* layer = play();
    GameGround* ground = Global::getInstance()->gameGround;
    ASSERT_NE(ground, nullptr);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    EXPECT_TRUE(scheduler.isUpdateScheduled(layer));
    EXPECT_TRUE(scheduler.isUpdateScheduled(ground));
    scene->setGameScenePause(true);
    EXPECT_FALSE(scheduler.isUpdateScheduled(layer));
    EXPECT_FALSE(scheduler.isUpdateScheduled(ground));
    scene->setGameScenePause(false);
    EXPECT_TRUE(scheduler.isUpdateScheduled(layer));
    EXPECT_TRUE(scheduler.isUpdateScheduled(ground));
}

// The flags are read from the pet slots while a layer is created, so no new run is needed for each
// case. The start flights add up: Pet8 gives 200, Pet9 gives 400, both together 600.
TEST_F(GameLayerTest, PetsSetTheRunFlags) {
    struct Case {
        std::vector<int> pets;
        bool magnet;
        int deadFly;
        int startFly;
        bool coinPet;
    };
    const Case cases[] = {
        {{}, false, 0, 0, false},
        {{Pet7}, true, 0, 0, false},
        {{Pet4, Pet6}, false, 100, 0, true},
        {{Pet8}, false, 0, 200, false},
        {{Pet9}, false, 0, 400, false},
        {{Pet8, Pet9}, false, 0, 600, false},
    };
    startRun(2, Match);
    for (const Case& c : cases) {
        Global* global = Global::getInstance();
        // -1 marks an empty slot. All slots are emptied first, or a pet of the previous case would
        // still set its flag.
        std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
        for (size_t i = 0; i < c.pets.size(); ++i) global->petSlot[i + 2] = c.pets[i];
        engine::RefPtr<GameLayer> layer(GameLayer::create());
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->getIsGameMagnet(), c.magnet);
        EXPECT_EQ(layer->getPetDeadGameFly(), c.deadFly);
        EXPECT_EQ(layer->getPetStartGameFly(), c.startFly);
        EXPECT_EQ(layer->getIsGameHMB(), c.coinPet);
    }
}

// The pets of the pre-run slots, in slot order, each at its slot point at
// z-order and tag 12; empty slots make none.
TEST_F(GameLayerTest, BuildingTheLayerCreatesThePetsOfTheSlots) {
    Global* global = Global::getInstance();
    std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
    global->petSlot[0] = Pet3;
    global->petSlot[2] = Pet1;
    global->petSlot[5] = Pet5;
    startRun(2, Match);
    GameLayer* layer = play();
    ASSERT_NE(layer, nullptr);
    struct Expected {
        int slot;
        int kind;
        float x;
    };
    const std::vector<Expected> expected = {{0, Pet3, 450}, {2, Pet1, 150}, {5, Pet5, 220}};
    ASSERT_EQ(global->pets.size(), expected.size());
    // The list of pets has no gaps although the slots do: entry 1 is the pet of slot 2. Each pet
    // keeps its slot number, and that slot decides its x.
    for (size_t i = 0; i < expected.size(); ++i) {
        Pet* pet = global->pets.at(i);
        EXPECT_EQ(pet->getPewId(), expected[i].slot);
        EXPECT_EQ(pet->getPetImageId(), expected[i].kind);
        EXPECT_FLOAT_EQ(pet->getPositionX(), expected[i].x);
        EXPECT_EQ(pet->getParent(), layer);
        EXPECT_EQ(pet->getTag(), GameLayer::TagPet);
        EXPECT_EQ(pet->getLocalZOrder(), GameLayer::TagPet);
    }
    // The slots sit in a singleton, so they are emptied again for whatever runs next.
    std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
}

TEST_F(GameLayerTest, TheLevelRowSetsTheTargetsAndTheRunCountersStartAtZero) {
    Global* global = Global::getInstance();
    // These values are set wrong on purpose: the zeros and the chest distance checked below can
    // then come from nothing but the start of the run.
    global->missionCount[3] = 5;
    global->setResultDistance(9);
    global->setBoxDis(0);
    startRun(5, Adventure);
    EXPECT_EQ(play()->getLevelDistance(), 5904);
    EXPECT_EQ(global->getTargetDistance(), 5904);
    EXPECT_EQ(global->getTargetType(), MissionGrabChests);
    EXPECT_GT(global->getBoxDis(), 0);
    EXPECT_EQ(global->missionCount[3], 0);
    EXPECT_EQ(global->getResultDistance(), 0);
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    // A competition run draws its background from 2 to 4.
    for (int i = 0; i < 10; ++i) {
        startRun(5, Match);
        EXPECT_GE(global->getBackGroundId(), 2);
        EXPECT_LE(global->getBackGroundId(), 4);
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

TEST_F(GameLayerTest, TheBossLevelFlagFollowsTheLevelType) {
    startRun(4, Adventure);
    EXPECT_TRUE(play()->getIsBossLevel());
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    startRun(1, Adventure);
    EXPECT_FALSE(play()->getIsBossLevel());
}

// The course's end: the hero walks out to x 400, the clear effects play, the
// hero rises, and the light column's end hands the run to the run scene's
// clear, which leaves 1 s later.
TEST_F(GameLayerTest, TheClearEffectsEndInTheRunScenesClear) {
    startRun(2, Adventure);
    dismissCard();
    frames(30);
    GameLayer* layer = play();
    Hero* hero = Global::getInstance()->hero;
    ASSERT_NE(hero, nullptr);
    // Cleared first, so that finding it true later proves the clear has set it.
    GamedataUI::getInstance()->setreturnformfailorwin(false);
    sounds();
    layer->setMapEnd(true);
    // The light column marks the start of the effects. The walk takes a varying number of frames,
    // so the loop waits for the column, at most 120 frames.
    for (int i = 0; i < 120 && !layer->getChildByTag(GameLayer::TagWinLight); ++i) frames(1);
    auto* floor = dynamic_cast<engine::Armature*>(layer->getChildByTag(GameLayer::TagWinFloor));
    auto* light = dynamic_cast<engine::Armature*>(layer->getChildByTag(GameLayer::TagWinLight));
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(floor->getAnimation()->getCurrentMovementID(), "win_di");
    EXPECT_EQ(light->getAnimation()->getCurrentMovementID(), "win_guang");
    EXPECT_EQ(floor->getPosition().x, 410);
    EXPECT_EQ(floor->getLocalZOrder(), 7);
    EXPECT_EQ(light->getLocalZOrder(), 13);
    EXPECT_EQ(count(sounds(), "sound playEffect in_win.ogg loop=0 pitch=1 pan=0 gain=1"), 1);
    // Taken on the frame the light column appears, because the rise is measured from there.
    const float heroY = hero->getPositionY();
    EXPECT_FALSE(GamedataUI::getInstance()->getreturnformfailorwin());
    // The one-second light column ends: the clear.
    frames(62);
    EXPECT_TRUE(GamedataUI::getInstance()->getreturnformfailorwin());
    // 50 frames of the 2.5 s rise of 800 points, after its 0.2 s wait.
    EXPECT_NEAR(hero->getPositionY(), heroY + 320.0f * 50 / 60, 0.01);
    EXPECT_EQ(menusReturns, 0);
    frames(60);
    EXPECT_EQ(menusReturns, 1);
}

// Each boss level makes its boss at z-order and tag 10 and the bullets at 11;
// the layer's pause reaches both while the boss lives.
TEST_F(GameLayerTest, BossLevelsMakeTheirBossAndEveryRunItsBullets) {
    struct Case {
        int level;
        int kind;
    };
    const Case cases[] = {{4, 0}, {6, 1}, {7, 2}, {8, 3}, {1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startRun(c.level, Adventure);
        GameLayer* layer = play();
        ASSERT_NE(layer, nullptr);
        auto* bullets = dynamic_cast<GameBullet*>(layer->getChildByTag(GameLayer::TagBullet));
        ASSERT_NE(bullets, nullptr);
        EXPECT_EQ(bullets->getLocalZOrder(), 11);
        EXPECT_EQ(Global::getInstance()->gameBullet, bullets);
        auto* boss = dynamic_cast<Boss*>(layer->getChildByTag(GameLayer::TagBoss));
        EXPECT_EQ(layer->getIsBossLevel(), c.kind >= 0);
        if (c.kind >= 0) {
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->getBossImageId(), c.kind);
            EXPECT_EQ(boss->getLocalZOrder(), 10);
            EXPECT_EQ(layer->liveBoss(), boss);
            // The frenzy's hook hides and shows it.
            layer->bossRewardLevel(true);
            EXPECT_FALSE(boss->isVisible());
            layer->bossRewardLevel(false);
            EXPECT_TRUE(boss->isVisible());
        } else {
            EXPECT_EQ(boss, nullptr);
        }
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

// Once its hit points are used up the boss no longer counts as live, even though its node still
// exists. The hide request, which would make a living boss invisible, must then leave it as it is.
TEST_F(GameLayerTest, ADeadBossIsNeitherPausedNorHidden) {
    startRun(6, Adventure);
    Boss* boss = Global::getInstance()->boss;
    ASSERT_NE(boss, nullptr);
    boss->setHp(-241);
    EXPECT_EQ(play()->liveBoss(), nullptr);
    play()->bossRewardLevel(true);
    EXPECT_TRUE(boss->isVisible());
}

// A boss row naming no boss kind: one line, and the level runs without one.
TEST_F(GameLayerTest, ABossRowWithAnUnknownBossRunsWithoutABoss) {
    // The rows are loaded before the run starts, so that the change below is made on the row the
    // run will read.
    LevelLoad::sharedDataRead()->loadJson();
    LevelBase* row = nullptr;
    for (LevelBase* r : LevelLoad::sharedDataRead()->getDataVector()) {
        if (r->levelId == 4) row = r;
    }
    ASSERT_NE(row, nullptr);
    const int kept = row->bossId;
    row->bossId = 4;
    startRun(4, Adventure);
    EXPECT_FALSE(play()->getIsBossLevel());
    EXPECT_EQ(play()->getChildByTag(GameLayer::TagBoss), nullptr);
    EXPECT_EQ(Global::getInstance()->boss, nullptr);
    EXPECT_NE(play()->getChildByTag(GameLayer::TagBullet), nullptr);
    frames(10);
    // The row is shared by all runs in this process, so its own boss has to come back.
    row->bossId = kept;
}


// Returns the shared row itself and not a copy: a change affects every later run until it is
// undone. Null when no row has that id.
LevelBase* levelRow(int levelId) {
    LevelLoad::sharedDataRead()->loadJson();
    for (LevelBase* r : LevelLoad::sharedDataRead()->getDataVector()) {
        if (r->levelId == levelId) return r;
    }
    return nullptr;
}

// A chest level with BxDis 100 and a level distance of 1500 m: the chest
// comes on the first frame at 1400 m, at z-order and tag 9, BoxDis becomes
// -1, and no second chest comes, also once the distance passes 1500 m.
TEST_F(GameLayerTest, TheChestComesOnceAtTheDistanceLeftOfBxDis) {
    LevelBase* row = levelRow(5);
    ASSERT_NE(row, nullptr);
    // Both values are kept so the shared row can be restored at the end. The changed ones put the
    // chest at 1500 - 100 = 1400 m.
    const int keptDistance = row->levelDistance;
    const int keptBxDis = row->BxDis;
    row->levelDistance = 1500;
    row->BxDis = 100;
    startRun(5, Adventure);
    dismissCard();
    withoutHero();
    GameLayer* layer = play();
    Global* global = Global::getInstance();
    EXPECT_EQ(global->getBoxDis(), 100);
    int n = 0;
    while (!layer->getBoxAdded() && n++ < 20000) frames(1);
    ASSERT_TRUE(layer->getBoxAdded());
    // 8000 frames of 7 points are 56000 points, exactly 1400 m.
    EXPECT_EQ(layer->getLastMapDistance(), 1400);
    EXPECT_EQ(global->getBoxDis(), -1);
    auto* box = dynamic_cast<Box*>(layer->getChildByTag(GameLayer::TagBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 9);
    // Collects the identity of every chest seen. The pointers are just compared and never
    // followed, so it does not matter if a chest has been removed meanwhile.
    std::set<const engine::Node*> chests{box};
    // The counter carries on from the first loop, so 40000 limits both loops together.
    while (layer->getLastMapDistance() < 1600 && n++ < 40000) {
        frames(1);
        for (engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<Box*>(child)) chests.insert(child);
        }
    }
    EXPECT_GE(layer->getLastMapDistance(), 1600);
    EXPECT_EQ(chests.size(), 1u);
    row->levelDistance = keptDistance;
    row->BxDis = keptBxDis;
}

// Only an adventure run of the chest target has a chest.
TEST_F(GameLayerTest, NoChestOutsideTheChestTargetsAdventureRuns) {
    struct Case {
        int level;
        GameMode mode;
    };
    const Case cases[] = {{2, Adventure}, {3, Adventure}, {5, Match}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startRun(c.level, c.mode);
        if (c.mode == Adventure) dismissCard();
        withoutHero();
        // Set after the start, because starting a run takes this value from the level's row. With
        // 100000 the distance condition is met at once, so just the mode or the target can keep
        // the chest away.
        Global::getInstance()->setBoxDis(100000);
        frames(120);
        EXPECT_FALSE(play()->getBoxAdded());
        EXPECT_EQ(play()->getChildByTag(GameLayer::TagBox), nullptr);
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

// The play layer's pause reaches the chest.
TEST_F(GameLayerTest, ThePauseHoldsTheChest) {
    LevelBase* row = levelRow(5);
    ASSERT_NE(row, nullptr);
    const int kept = row->BxDis;
    // More than the level's whole distance, so the chest comes within the first frames.
    row->BxDis = 100000;
    startRun(5, Adventure);
    dismissCard();
    frames(2);
    // The run has taken over the value and made its chest by now, so the row can be restored
    // before the checks.
    row->BxDis = kept;
    auto* box = dynamic_cast<Box*>(play()->getChildByTag(GameLayer::TagBox));
    ASSERT_NE(box, nullptr);
    play()->setPause(true);
    const engine::Vec2 at = box->getPosition();
    frames(10);
    EXPECT_EQ(box->getPosition(), at);
    play()->setPause(false);
    frames(1);
    EXPECT_NE(box->getPosition(), at);
}

// What the collect shows for each boss: the movement of its flight, and the armature and movement
// of the pet it turns into.
struct CollectCase {
    int level;
    int kind;
    const char* flight;
    const char* petArmature;
    const char* petMovement;
};
const CollectCase kCollectCases[] = {
    {4, 0, "daihema", "c_pet_boss1", "pet_boss1"},
    {6, 1, "boss2fly", "c_pet_boss2", "pet_boss2"},
    {7, 2, "boss3fly", "c_pet_boss3", "pet_boss3"},
    {8, 3, "boss4fly", "c_pet_boss4", "pet_boss4"},
};

// A null node gives null as well, so one check for null covers both a missing child and a child of
// another type.
engine::Armature* armatureOf(engine::Node* node) { return dynamic_cast<engine::Armature*>(node); }

class GameLayerCollectTest : public GameLayerTest {
protected:
    // A boss level started and its boss killed.
    Boss* killBoss(int level) {
        startRun(level, Adventure);
        dismissCard();
        frames(30);
        Boss* boss = Global::getInstance()->boss;
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        // The unattended hero would meet the level's holes meanwhile.
        withoutHero();
        sounds();
        // One point more than the boss has, as a negative number: for 240 hit points this is -241.
        boss->setHp(-(boss->getHp() + 1));
        return boss;
    }
    // Looks before each frame, so no frame passes when the condition already holds. The result is
    // the condition's final state, so false means the limit ran out.
    static bool framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }
    // The collect's parts hang on the run scene, whereas the dimmer and the defeat hang on the
    // play layer, so the two need different lookups.
    static engine::Node* sceneChild(int tag) { return Global::getInstance()->gameScene->getChildByTag(tag); }
};

// Each boss kind: the defeat dims the play layer (opacity 155) under
// "jibaiboss" in slow motion; its end stops the run, hides the boss and
// shows the collect on the run scene: "beijing", the boss's flight at
// (640, 230), "screen"; then "souji", whose "scale" shrinks the boss to 0 in
// 0.5 s and puts pet 6 + kind where it stood, whose "move" flies the pet 420
// points left in 2 s; its end resumes the run with the collect gone.
TEST_F(GameLayerCollectTest, EachBossIsCollectedAsItsPetAndTheRunGoesOn) {
    for (const CollectCase& c : kCollectCases) {
        SCOPED_TRACE(c.level);
        Boss* boss = killBoss(c.level);
        ASSERT_NE(boss, nullptr);
        GameLayer* layer = play();
        GameScene* scene = Global::getInstance()->gameScene;
        auto* dimmer = dynamic_cast<engine::ColorLayer*>(layer->getChildByTag(GameLayer::TagCollectDimmer));
        ASSERT_NE(dimmer, nullptr);
        EXPECT_EQ(dimmer->getLocalZOrder(), 22);
        EXPECT_EQ(dimmer->getOpacity(), 155);
        EXPECT_EQ(dimmer->getContentSize(), engine::Size(800, 480));
        engine::Armature* defeat = armatureOf(layer->getChildByTag(GameLayer::TagCollectDefeat));
        ASSERT_NE(defeat, nullptr);
        EXPECT_EQ(defeat->getLocalZOrder(), 23);
        EXPECT_EQ(defeat->getAnimation()->getCurrentMovementID(), "jibaiboss");
        EXPECT_EQ(defeat->getPosition(), engine::Vec2(400, 240));
        // At a fifth of normal speed the defeat takes five times as many frames, hence the wide
        // limit of 400 below.
        EXPECT_FLOAT_EQ(engine::Director::instance().getScheduler().getTimeScale(), 0.2f);
        EXPECT_FALSE(scene->getGamePause());
        EXPECT_FALSE(layer->getCollectBoss());

        // The defeat removes itself at its end, so its disappearance marks the change to the
        // collect.
        ASSERT_TRUE(framesUntil([layer] { return !layer->getChildByTag(GameLayer::TagCollectDefeat); }, 400));
        EXPECT_EQ(layer->getChildByTag(GameLayer::TagCollectDimmer), nullptr);
        EXPECT_FLOAT_EQ(engine::Director::instance().getScheduler().getTimeScale(), 1.0f);
        EXPECT_TRUE(layer->getCollectBoss());
        EXPECT_TRUE(scene->getGamePause());
        // The boss itself is hidden because the flight armature now plays its part on the run
        // scene.
        EXPECT_FALSE(boss->isVisible());
        EXPECT_EQ(count(sounds(), "sound playEffect in_shoujiboss.ogg loop=0 pitch=1 pan=0 gain=1"), 1);
        engine::Armature* back = armatureOf(sceneChild(GameLayer::TagCollectBackground));
        engine::Armature* opening = armatureOf(sceneChild(GameLayer::TagCollectOpening));
        engine::Armature* flight = armatureOf(sceneChild(GameLayer::TagCollectBoss));
        ASSERT_NE(back, nullptr);
        ASSERT_NE(opening, nullptr);
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(back->getAnimation()->getCurrentMovementID(), "beijing");
        EXPECT_EQ(back->getLocalZOrder(), 24);
        EXPECT_EQ(opening->getAnimation()->getCurrentMovementID(), "screen");
        EXPECT_EQ(opening->getLocalZOrder(), 25);
        // The flights of all four kinds are movements of this one armature; just the movement
        // differs.
        EXPECT_EQ(flight->getArmatureName(), "daihema");
        EXPECT_EQ(flight->getAnimation()->getCurrentMovementID(), c.flight);
        EXPECT_EQ(flight->getPosition(), engine::Vec2(640, 230));
        EXPECT_EQ(flight->getLocalZOrder(), 26);

        ASSERT_TRUE(framesUntil([] { return sceneChild(GameLayer::TagCollectAnimation) != nullptr; }, 100));
        engine::Armature* collect = armatureOf(sceneChild(GameLayer::TagCollectAnimation));
        EXPECT_EQ(collect->getAnimation()->getCurrentMovementID(), "souji");
        EXPECT_EQ(collect->getLocalZOrder(), 28);
        // Kept to prove, once the pet has flown, that the course has not moved by a single point.
        const float offset = layer->getMapOffsetX();
        ASSERT_TRUE(framesUntil([] { return sceneChild(GameLayer::TagCollectPet) != nullptr; }, 200));
        // The pet appears when the boss has shrunk away completely, at the same point, so the one
        // seems to become the other.
        EXPECT_FLOAT_EQ(flight->getScale(), 0);
        engine::Armature* pet = armatureOf(sceneChild(GameLayer::TagCollectPet));
        EXPECT_EQ(pet->getArmatureName(), c.petArmature);
        EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), c.petMovement);
        EXPECT_EQ(pet->getPosition(), engine::Vec2(640, 230));
        EXPECT_EQ(pet->getLocalZOrder(), 27);
        // The first frame on which the pet has moved is the first of the 120 that make up its 2 s.
        // The 119 frames below complete them, and 640 - 420 = 220.
        ASSERT_TRUE(framesUntil([pet] { return pet->getPositionX() < 640; }, 100));
        EXPECT_EQ(count(sounds(), "sound playEffect in_getjlq.ogg loop=0 pitch=1 pan=0 gain=1"), 1);
        frames(119);
        EXPECT_NEAR(pet->getPositionX(), 220, 1e-3);
        // All this time the run stood still.
        EXPECT_EQ(layer->getMapOffsetX(), offset);
        EXPECT_TRUE(scene->getGamePause());

        ASSERT_TRUE(framesUntil([] { return sceneChild(GameLayer::TagCollectAnimation) == nullptr; }, 200));
        // The same numbers serve as tags here as for the z-orders checked above, 24 to 28 from the
        // background to the collect animation.
        for (int tag = 24; tag <= 28; ++tag) EXPECT_EQ(sceneChild(tag), nullptr) << tag;
        EXPECT_FALSE(layer->getCollectBoss());
        EXPECT_FALSE(scene->getGamePause());
        frames(2);
        EXPECT_GT(layer->getMapOffsetX(), offset);
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

// The collect's end ends every pet's slay attack and clears the shots.
TEST_F(GameLayerCollectTest, TheCollectsEndStopsThePetsSlayAndClearsTheShots) {
    Global* global = Global::getInstance();
    global->petSlot[0] = Pet0;
    global->petSlot[4] = Pet4;
    killBoss(4);
    ASSERT_EQ(global->pets.size(), 2u);
    // The slay attacks and the two shots are started before the collect, so that there is
    // something for its end to stop and clear.
    for (size_t i = 0; i < global->pets.size(); ++i) global->pets.at(i)->addAttackSlay();
    ASSERT_NE(global->gameBullet, nullptr);
    global->gameBullet->addBullet(10, 0, {300, 200}, 1);
    global->gameBullet->addBullet(10, 0, {320, 200}, 1);
    ASSERT_TRUE(framesUntil([] { return play()->getCollectBoss(); }, 400));
    // Waits for the collect to begin and then to finish; the flag is still false before it begins,
    // so waiting for false alone would return at once.
    ASSERT_TRUE(framesUntil([] { return !play()->getCollectBoss(); }, 400));
    for (size_t i = 0; i < global->pets.size(); ++i) EXPECT_FALSE(global->pets.at(i)->getAttackSlay()) << i;
    // The shots leave the list during the frames that follow, not necessarily in the call that
    // ends the collect.
    frames(3);
    EXPECT_TRUE(global->gameBullet->getBullets().empty());
    std::fill(std::begin(global->petSlot), std::end(global->petSlot), -1);
}

// The shake: moves to (0, -60), (0, 40), (0, -20), (0, 10) in 1/15 s each
// (4 frames), turns to 10, -5, 3 and 0 degrees in 0.1 s each (6 frames); the
// layer is put back at (0, 0) on the frame its last move ends. A spring boost running meanwhile
// still ends after its 0.6 s.
TEST_F(GameLayerTest, TheShakeMovesAndTurnsThePlayLayerAndKeepsTheBoostsEnd) {
    startRun(2, Adventure);
    dismissCard();
    GameLayer* layer = play();
    layer->setMapAddDrivingForce();
    frames(6);
    layer->earthShockWin();
    // Total frames since the shake began, with values between the turning points too. Frame 6 is
    // halfway from -60 to 40, so y is -10. Frame 15 is three quarters of the way from -20 to 10,
    // so y is 2.5. Frame 16 would end at 10 but is put back to 0, while the rotation goes on until
    // frame 24.
    const struct {
        int frame;
        float y;
        float rotation;
    } steps[] = {{4, -60, 6.6667f}, {6, -10, 10}, {8, 40, 5}, {12, -20, -5}, {15, 2.5f, -1}, {16, 0, 0.33333f}, {18, 0, 3}, {24, 0, 0}};
    int done = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        frames(step.frame - done);
        done = step.frame;
        EXPECT_NEAR(layer->getPositionY(), step.y, 1e-3);
        EXPECT_NEAR(layer->getRotation(), step.rotation, 1e-3);
        EXPECT_EQ(layer->getPositionX(), 0);
    }
    // 6 + 24 frames of the boost's 36.
    EXPECT_FLOAT_EQ(layer->getGameLayerDelta(), 0.0288f);
    // These 6 frames complete the boost's 36, so the normal time factor must be back; a shake that
    // stopped the layer's other actions would leave it at 0.0288.
    frames(6);
    EXPECT_FLOAT_EQ(layer->getGameLayerDelta(), 0.016f);
}

// The clear's floor glow shakes the course on its frame event.
TEST_F(GameLayerTest, TheClearsFloorGlowShakesTheCourse) {
    startRun(2, Adventure);
    dismissCard();
    GameLayer* layer = play();
    // Called directly, without a walk to the end of the course. The shake starts on a frame event
    // of the glow, so the loop keeps the extremes instead of expecting them on fixed frames.
    layer->mapEndLightEffects();
    float lowest = 0;
    float turned = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        lowest = std::min(lowest, layer->getPositionY());
        turned = std::max(turned, layer->getRotation());
    }
    EXPECT_NEAR(lowest, -60, 1e-3);
    EXPECT_NEAR(turned, 10, 1e-3);
    // After 40 frames the shake is over, and the layer must not be left out of place.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));
}


// A run that died during the collect or before the clear stays stopped for
// its own decision (dying) or its fail screen (offered): neither the
// collect's end nor the clear resumes it.
class GameLayerDyingTest : public GameLayerCollectTest {
protected:
    // The base class goes first; then the current set of screens is read and just the fail screen
    // is exchanged for an empty node. That lets a run reach the offered state without a real
    // screen.
    void SetUp() override {
        GameLayerCollectTest::SetUp();
        GameScene::RunScreens screens = GameScene::getRunScreens();
        screens.createFailScreen = [] { return engine::Node::create(); };
        GameScene::setRunScreens(screens);
    }
};

TEST_F(GameLayerDyingTest, TheCollectsEndNeverResumesADyingRun) {
    struct Case {
        const char* name;
        // The death comes when the collect stops the run (its decision then
        // comes 3.6 s later, before the collect ends) or when "souji" starts.
        bool atSouji;
        GameScene::DeathState atEnd;
    };
    const Case cases[] = {{"offered", false, GameScene::DeathState::Offered},
                          {"dying", true, GameScene::DeathState::Dying}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(killBoss(4), nullptr);
        GameScene* scene = Global::getInstance()->gameScene;
        ASSERT_TRUE(framesUntil([] { return play()->getCollectBoss(); }, 400));
        if (c.atSouji) {
            ASSERT_TRUE(framesUntil([] { return sceneChild(GameLayer::TagCollectAnimation) != nullptr; }, 100));
        }
        scene->gameFail();
        // Dying comes first in both cases. The decision follows 3.6 s later, so the moment of
        // death settles which state the collect's end meets.
        ASSERT_EQ(scene->getDeathState(), GameScene::DeathState::Dying);
        ASSERT_TRUE(framesUntil([] { return !play()->getCollectBoss(); }, 400));
        EXPECT_EQ(scene->getDeathState(), c.atEnd);
        // Scene and play layer are both asked, because resuming either one alone would set part of
        // a dead run moving again.
        EXPECT_TRUE(scene->getGamePause());
        EXPECT_TRUE(play()->getPause());
        for (int tag = 24; tag <= 28; ++tag) EXPECT_EQ(sceneChild(tag), nullptr) << tag;
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

TEST_F(GameLayerDyingTest, TheClearNeverResumesADyingRun) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        startRun(2, Adventure);
        dismissCard();
        GameScene* scene = Global::getInstance()->gameScene;
        scene->gameFail();
        if (offered) {
            // The decision comes after 3.6 s, which are 216 frames; 220 go safely past it.
            frames(220);
            ASSERT_EQ(scene->getDeathState(), GameScene::DeathState::Offered);
        }
        // Starts the effects directly, since a stopped run would never walk to the end of its
        // course.
        play()->mapEndLightEffects();
        // The light column's second ends in the clear.
        frames(62);
        EXPECT_TRUE(scene->getGamePause());
        EXPECT_TRUE(play()->getPause());
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

} // namespace
