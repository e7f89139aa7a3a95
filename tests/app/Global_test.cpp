/*
 * Checks the process-wide run state: its starting values, its plain accessors, the mission result
 * derived from its counters, and the pointers to the objects of the current run. The tests share
 * the one instance behind getInstance and do not put back what they change. The defaults test
 * therefore has to be the first user of that instance in the process, or it would meet leftover
 * values. The later tests set the fields they read, so their order among themselves does not
 * matter.
 */
#include "app/Global.h"

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GlobalTest, NewProcessDefaults) {
    // This has to come before the first getInstance, or the screen size checked below would be
    // computed from some other frame size.
    engine::Director::instance().setFrameSize({960, 640});
    Global* g = Global::getInstance();
    EXPECT_EQ(g, Global::getInstance());

    EXPECT_EQ(g->getHeroImageID(), HeroImage1);
    EXPECT_EQ(g->getHeroMountsID(), MountNone);
    EXPECT_EQ(g->getLevelId(), 2);
    EXPECT_EQ(g->getBackGroundId(), 0);
    EXPECT_EQ(g->getHeroLevel(), 1);
    EXPECT_EQ(g->getMountsLevel(), 1);
    EXPECT_EQ(g->getGameMode(), Adventure);
    EXPECT_EQ(g->getTargetScore(), 0);
    EXPECT_EQ(g->getResultScore(), 0);
    EXPECT_EQ(g->getTargetDistance(), 0);
    EXPECT_EQ(g->getResultDistance(), 0);
    EXPECT_EQ(g->getTargetType(), MissionKillBoss);
    EXPECT_EQ(g->getBoxDis(), 0);
    EXPECT_EQ(g->getMissionResultValue(), 0);

    // Nothing is carried until the pre-run screen says so.
    for (int i = 0; i < RunPropSlotNum; ++i) EXPECT_EQ(g->propSlot[i], -1) << i;
    // The parameters are preset even though the slots themselves are empty, so a parameter other
    // than -1 does not mean that a prop is carried.
    const int params[] = {3, 400, -1, 80, -1};
    for (int i = 0; i < RunPropSlotNum; ++i) EXPECT_EQ(g->propSlotParam[i], params[i]) << i;
    for (int slot : g->petSlot) EXPECT_EQ(slot, -1);
    for (float count : g->missionCount) EXPECT_EQ(count, 0.0f);

    // The three tables are read side by side: entry 0 has weight 22, is no prop and has tile 0,
    // while entry 6 has weight 1, is a prop and also has tile 0. A tile number is therefore
    // ambiguous without its prop flag.
    const int weight[] = {22, 20, 18, 16, 10, 8, 1, 1, 1, 1, 1, 1};
    const int isProp[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    const int tile[] = {0, 2, 4, 6, 8, 10, 0, 1, 2, 3, 4, 5};
    int total = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(g->dropWeight[i], weight[i]) << i;
        EXPECT_EQ(g->dropIsProp[i], isProp[i]) << i;
        EXPECT_EQ(g->dropTileId[i], tile[i]) << i;
        total += g->dropWeight[i];
    }
    // The weights add up to 100, 94 for the six plain entries and 6 for the six props. Raising one
    // weight means lowering another.
    EXPECT_EQ(total, 100);
    // Two groups that each add up to 100: 32 + 32 + 32 + 4, then 94 + 6.
    const int petChance[] = {32, 32, 32, 4, 94, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g->petChance[i], petChance[i]) << i;

    EXPECT_EQ(g->gameScene, nullptr);
    EXPECT_EQ(g->hero, nullptr);
    EXPECT_TRUE(g->pets.empty());
    EXPECT_EQ(g->boss, nullptr);
    EXPECT_EQ(g->gameLayer, nullptr);
    EXPECT_EQ(g->gameUiLayer, nullptr);

    // Taken once, at creation: a later frame size does not change it.
    const engine::Size screen = g->getScreenSize();
    // The width is 800 and the height follows the frame's proportions: 800 * 640 / 960 is about
    // 533.3.
    EXPECT_EQ(screen, engine::Size(800, 800.0f * 640 / 960));
    engine::Director::instance().setFrameSize({800, 600});
    EXPECT_EQ(g->getScreenSize(), screen);
    // Resets the director so that the 800 by 600 frame does not reach later tests; the instance
    // keeps the size it took.
    engine::Director::instance().reset();
}

TEST(GlobalTest, AccessorsStoreWhatTheyAreGiven) {
    Global* g = Global::getInstance();
    g->setHeroImageID(HeroImage3);
    g->setHeroMountsID(Mount2);
    g->setLevelId(0);
    g->setGameMode(Match);
    g->setResultScore(123456);
    g->setBoxDis(-1);
    g->setTargetType(MissionGrabChests);
    g->setMissionResultValue(3);
    EXPECT_EQ(g->getHeroImageID(), HeroImage3);
    EXPECT_EQ(g->getHeroMountsID(), Mount2);
    EXPECT_EQ(g->getLevelId(), 0);
    EXPECT_EQ(g->getGameMode(), Match);
    EXPECT_EQ(g->getResultScore(), 123456);
    EXPECT_EQ(g->getBoxDis(), -1);
    EXPECT_EQ(g->getTargetType(), MissionGrabChests);
    EXPECT_EQ(g->getMissionResultValue(), 3);
}

TEST(GlobalTest, MissionFinishValueReadsTheCounterOfTheTargetType) {
    Global* g = Global::getInstance();
    // Distinct values 10 to 17 make the result show which counter was read.
    for (int i = 0; i < 8; ++i) g->missionCount[i] = static_cast<float>(10 + i);
    struct Case {
        int type;
        float sprintPixels;
        int expected;
    } cases[] = {
        {MissionKillBoss, 0, 10},       {MissionKillMonsters, 0, 11},   {MissionCollectCoins, 0, 12},
        {MissionCollectPets, 0, 13},    {MissionGetBonus, 0, 15},       {MissionEnterFrenzy, 0, 16},
        {MissionGrabChests, 0, 17},     {MissionSprintDistance, 119.9f, 2}, {MissionSprintDistance, 39.9f, 0},
        {MissionSprintDistance, 40.0f, 1}, {MissionSprintDistance, 4000.5f, 100}, {8, 0, 0}, {-1, 0, 0}, {100, 0, 0},
    };
    for (const Case& c : cases) {
        // The sprint counter holds pixels and the result is whole units of 40, rounded down: 119.9
        // gives 2, 39.9 gives 0 and 40 gives 1. It is rewritten for each case because the cases
        // share the array.
        g->missionCount[MissionSprintDistance] = c.sprintPixels;
        // The cast lets the table pass numbers that name no mission, such as 8, -1 and 100; these
        // must give 0 instead of reading a counter.
        g->setTargetType(static_cast<MissionType>(c.type));
        EXPECT_EQ(g->getMissionFinishValue(), c.expected) << "type " << c.type << " pixels " << c.sprintPixels;
    }
}

TEST(GlobalTest, RegistryEntriesClearOnlyForTheObjectTheyName) {
    Global* g = Global::getInstance();
    // The registry only compares addresses; the run classes are never touched.
    alignas(16) static char storage[12][16];
    // The second argument only carries the pointer type to deduce. The result is the address of
    // slot i, distinct for each object and never to be dereferenced.
    auto as = [](int i, auto* type) { return reinterpret_cast<decltype(type)>(&storage[i]); };
    GameScene* scene = as(0, static_cast<GameScene*>(nullptr));
    GameScene* otherScene = as(1, static_cast<GameScene*>(nullptr));
    Hero* hero = as(2, static_cast<Hero*>(nullptr));
    Boss* boss = as(3, static_cast<Boss*>(nullptr));
    GameObstacle* obstacle = as(4, static_cast<GameObstacle*>(nullptr));
    GameCoin* coin = as(5, static_cast<GameCoin*>(nullptr));
    GameGround* ground = as(6, static_cast<GameGround*>(nullptr));
    GameProps* props = as(7, static_cast<GameProps*>(nullptr));
    GameEnemyList* enemies = as(8, static_cast<GameEnemyList*>(nullptr));
    GameUiLayer* ui = as(9, static_cast<GameUiLayer*>(nullptr));
    GameLayer* layer = as(10, static_cast<GameLayer*>(nullptr));
    GameBullet* bullet = as(11, static_cast<GameBullet*>(nullptr));
    // All entries are filled before the first removal, so that clearing one can be seen to leave
    // another in place.
    g->gameScene = scene;
    g->hero = hero;
    g->boss = boss;
    g->gameObstacle = obstacle;
    g->gameCoin = coin;
    g->gameGround = ground;
    g->gameProps = props;
    g->gameEnemyList = enemies;
    g->gameUiLayer = ui;
    g->gameLayer = layer;
    g->gameBullet = bullet;

    // An old run's object going away after the new one registered leaves the entry alone.
    g->unregisterRunObject(otherScene);
    EXPECT_EQ(g->gameScene, scene);
    // The typed null selects the scene entry; it does not match the registered scene, so nothing
    // is cleared.
    g->unregisterRunObject(static_cast<GameScene*>(nullptr));
    EXPECT_EQ(g->gameScene, scene);

    g->unregisterRunObject(scene);
    EXPECT_EQ(g->gameScene, nullptr);
    EXPECT_EQ(g->hero, hero);
    g->unregisterRunObject(hero);
    g->unregisterRunObject(boss);
    g->unregisterRunObject(obstacle);
    g->unregisterRunObject(coin);
    g->unregisterRunObject(ground);
    g->unregisterRunObject(props);
    g->unregisterRunObject(enemies);
    g->unregisterRunObject(ui);
    g->unregisterRunObject(layer);
    g->unregisterRunObject(bullet);
    // Pointers to const void let entries of different types share one array. The scene entry is
    // absent because it was checked above.
    const void* entries[] = {g->hero,     g->boss,          g->gameObstacle, g->gameCoin,
                             g->gameGround, g->gameProps,   g->gameEnemyList, g->gameUiLayer,
                             g->gameLayer, g->gameBullet};
    for (const void* e : entries) EXPECT_EQ(e, nullptr);
}

} // namespace
