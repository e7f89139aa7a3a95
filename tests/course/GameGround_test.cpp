#include "course/GameGround.h"

#include "course/GameObstacle.h"
#include "course/tables/ObstacleLoad.h"
#include "engine/core/Random.h"
#include "tests/course/GroundTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using GameGroundTest = GroundTestFixture;

const std::string k10Solid = "{1,1,1,1,1,1,1,1,1,6}";
const std::string k10Gaps = "{200,128,128,128,128,128,128,128,128,128}";

TEST_F(GameGroundTest, RegistersItselfAndClearsTheEntryWhenDestroyed) {
    writeMaps({{1, k10Solid, k10Gaps}});
    startRun({1});
    GameGround* ground = createGround();
    EXPECT_EQ(Global::getInstance()->gameGround, ground);
    scene_->removeChild(ground);
    frames(1);
    EXPECT_EQ(Global::getInstance()->gameGround, nullptr);
}

// The first segment stands twice (centred on 0 and with its left edge at 0);
// the first gap of the first map is not used; the fill stops past 800 + 16.
TEST_F(GameGroundTest, FirstFill) {
    writeMaps({{1, k10Solid, k10Gaps}});
    startRun({1});
    GameGround* ground = createGround();
    EXPECT_EQ(leftEdges(ground), (std::vector<float>{-64, 0, 128, 256, 384, 512, 640, 768, 896}));
    EXPECT_FLOAT_EQ(ground->getGroundSprites()[1]->getPositionY(), 40);  // top edge at 80
    EXPECT_EQ(ground->getGroundX(), 1024);
    EXPECT_EQ(ground->getGroundIndex(), 8);
    EXPECT_EQ(ground->getGroundCount(), 9);
}

// At most one a frame, once the cursor is less than the scroll + 800 + 48:
// 1024 < 175 + 848 is false, 1024 < 182 + 848 is true (frame 26 at 7 points).
TEST_F(GameGroundTest, TheStepLaysTheNextSegmentOnTheFrameItComesWithinReach) {
    writeMaps({{1, k10Solid, k10Gaps}});
    startRun({1});
    GameGround* ground = createGround();
    frames(25);
    EXPECT_EQ(leftEdges(ground).back(), 896);
    EXPECT_FLOAT_EQ(ground->getPositionX(), -175);
    frames(1);
    EXPECT_EQ(leftEdges(ground).back(), 1024);
    EXPECT_EQ(ground->getGroundX(), 1152);
    EXPECT_EQ(ground->getGroundIndex(), 9);
}

TEST_F(GameGroundTest, NothingMovesBeforeTheFirstResumeOrWhilePaused) {
    writeMaps({{1, k10Solid, k10Gaps}});
    startRun({1});
    GameGround* ground = GameGround::createGameGround();
    scene_->addChild(ground);
    frames(3);
    EXPECT_FLOAT_EQ(ground->getPositionX(), 0);
    ground->setPause(false);
    frames(2);
    EXPECT_FLOAT_EQ(ground->getPositionX(), -14);
    ground->setPause(true);
    frames(2);
    EXPECT_FLOAT_EQ(ground->getPositionX(), -14);
}

// A map that fits on the screen is laid once; the next map follows at its last
// segment's x plus its own first gap.
TEST_F(GameGroundTest, AMapThatFitsTheScreenIsNotLaidTwice) {
    writeMaps({{2, "{1,1,1}", "{200,128,128}"}, {1, k10Solid, k10Gaps}});
    FakePlayLayer& play = startRun({2, 1});
    GameGround* ground = createGround();
    EXPECT_EQ(leftEdges(ground), (std::vector<float>{-64, 0, 128, 256}));
    EXPECT_EQ(play.updateCalls, std::vector<int>{1});
    EXPECT_EQ(ground->getGroundX(), 256 + 200);
    frames(1);
    EXPECT_EQ(leftEdges(ground), (std::vector<float>{-64, 0, 128, 256, 456}));
}

// Three maps one after another, then the course ends and the scroll stops.
TEST_F(GameGroundTest, AnAdventureCourseEndsAfterItsLastMap) {
    writeMaps({{3, "{1,1,1,1,1,1,1,6}", "{200,128,128,128,128,128,128,128}"},
               {4, "{1,5,1,6}", "{300,128,128,128}"},
               {5, "{3,1,6}", "{400,128,128}"}});
    // A wide screen, so that nothing has scrolled out when the course ends.
    Global::getInstance()->ScreenSize = {3000, 480};
    FakePlayLayer& play = startRun({3, 4, 5});
    play.step = -1;
    GameGround* ground = createGround();
    for (int i = 0; i < 100 && !play.mapEnd; ++i) frames(1);
    ASSERT_TRUE(play.mapEnd);
    EXPECT_EQ(play.updateCalls, (std::vector<int>{1, 2, 3}));
    std::vector<float> edges = leftEdges(ground);
    // Map 4 starts at 896 + 300, map 5 at 1580 + 400.
    const std::vector<float> course = {-64, 0, 128, 256, 384, 512, 640, 768, 896,
                                       1196, 1324, 1452, 1580, 1980, 2108, 2236};
    ASSERT_GE(edges.size(), course.size());
    EXPECT_EQ(std::vector<float>(edges.begin(), edges.begin() + static_cast<long>(course.size())), course);
    const float stoppedAt = ground->getPositionX();
    frames(10);
    EXPECT_FLOAT_EQ(ground->getPositionX(), stoppedAt);
}

TEST_F(GameGroundTest, ALevelWithTwoMapIdsLaysBothThenEnds) {
    writeMaps({{4, "{1,1,1,1,1,1,1,6}", "{200,128,128,128,128,128,128,128}"},
               {9, "{1,1,1,6}", "{300,128,128,128}"}});
    FakePlayLayer& play = startRun({4, 9});
    GameGround* ground = createGround();
    for (int i = 0; i < 600 && !play.mapEnd; ++i) frames(1);
    EXPECT_TRUE(play.mapEnd);
    EXPECT_EQ(play.updateCalls, (std::vector<int>{1, 2}));
    const std::vector<float> edges = leftEdges(ground);
    EXPECT_NE(std::find(edges.begin(), edges.end(), 896.f + 300), edges.end());
}

// When the first segment of a further map is laid, the object layers restart
// with that map's first gap less 48; the first map of a run restarts nothing.
TEST_F(GameGroundTest, ANewMapRestartsTheSkyObstaclesWithItsFirstGapLess48) {
    writeMaps({{1, k10Solid, k10Gaps}, {2, "{1,1,1,6}", "{300,128,128,128}"}});
    ObstacleLoad::sharedDataRead()->clearJson();
    ASSERT_TRUE(ObstacleLoad::sharedDataRead()->loadJson());
    startRun({1, 2});
    GameGround* ground = createGround();
    GameObstacle* obstacle = GameObstacle::createGameObstacle();
    ASSERT_NE(obstacle, nullptr);
    scene_->addChild(obstacle);
    obstacle->setPause(false);
    // Map 1 ends with its marker at 1152; map 2 begins at 1152 + 300. Sky map 1
    // of the variant begins 1200 past its start.
    bool restarted = false;
    for (int i = 0; i < 300 && !restarted; ++i) {
        frames(1);
        const std::vector<float> edges = leftEdges(ground);
        if (std::find(edges.begin(), edges.end(), 1452.f) == edges.end()) continue;
        restarted = true;
        EXPECT_EQ(obstacle->getObstacleIndex(), 0);
        EXPECT_EQ(obstacle->getObstacleX(), static_cast<int>(play_->offset + 800 + (300 - 48)) + 1200);
    }
    EXPECT_TRUE(restarted);
    ObstacleLoad::sharedDataRead()->clearJson();
}

TEST_F(GameGroundTest, UnequalListsUseTheShorter) {
    writeMaps({{1, "{1,1,1,1,1}", "{0,128,128}"}});
    FakePlayLayer& play = startRun({1});
    GameGround* ground = createGround();
    EXPECT_EQ(leftEdges(ground), (std::vector<float>{-64, 0, 128, 256}));
    EXPECT_TRUE(play.mapEnd);
}

TEST_F(GameGroundTest, NoMapVariantLaysNothing) {
    writeMaps({{1, k10Solid, k10Gaps}});
    FakePlayLayer& play = startRun({});
    play.mapData = nullptr;
    GameGround* ground = createGround();
    frames(5);
    EXPECT_EQ(ground->getGroundCount(), 0);
    EXPECT_EQ(ground->getSpritemGroundHeight(10), 0);
    EXPECT_EQ(ground->getGroundType(10), -1);
}

// Solid 0-128, pit 128-256, stone 256-384 (8 wider, 4 lower), hole 384-512,
// end marker at 512 with an empty box.
TEST_F(GameGroundTest, HeightAndTypeQueries) {
    writeMaps({{1, "{1,5,3,4,6}", "{0,128,128,128,128}"}});
    startRun({1});
    GameGround* ground = createGround();
    const std::tuple<int, int, int> cases[] = {
        // course x, height, type
        {-100, 0, -1}, {-64, 80, 1}, {50, 80, 1},   {128, 80, 1}, {200, 40, 2}, {256, 40, 3},
        {300, 116, 3}, {392, 116, 3}, {393, 20, 0}, {512, 20, 4}, {513, 0, -1}, {600, 0, -1},
    };
    for (const auto& [x, height, type] : cases) {
        EXPECT_EQ(ground->getSpritemGroundHeight(x), height) << x;
        EXPECT_EQ(ground->getGroundType(x), type) << x;
    }
    // The type query takes screen x: course x = screen x + scroll, cut.
    play_->offset = 100.9f;
    EXPECT_EQ(ground->getGroundType(100), 2);
    EXPECT_EQ(ground->getGroundType(-150), 1);
}

// Each pit gets one bridge of tile 18 with its top 40 above the pit's top (40).
TEST_F(GameGroundTest, TheLadderBridgesEveryPitOnce) {
    writeMaps({{1, "{1,5,1,5,1,1,1,1,1,1,1,6}", "{0,128,128,128,128,128,128,128,128,128,128,128}"}});
    FakePlayLayer& play = startRun({1});
    GameGround* ground = createGround();
    play.step = 0;
    frames(1);
    EXPECT_EQ(ground->getGroundCount(), 9);
    play.ladder = true;
    frames(3);
    std::vector<GroundSprite*> bridges;
    for (GroundSprite* s : ground->getGroundSprites()) {
        if (s->getSpriteGroundTileId() == 18) bridges.push_back(s);
    }
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_FLOAT_EQ(bridges[0]->getPositionX(), 192);
    EXPECT_FLOAT_EQ(bridges[1]->getPositionX(), 448);
    EXPECT_FLOAT_EQ(bridges[0]->getSpriteGroundBlockBox().maxY(), 80);
    EXPECT_EQ(ground->getSpritemGroundHeight(192), 40);  // the pit comes first in lay order
    play.ladder = false;
    frames(2);
    EXPECT_EQ(ground->getGroundCount(), 11);
}

TEST_F(GameGroundTest, ABridgeIsNeverBridgedEvenWhenItsTileIsAPit) {
    write("groundTile_GroundOb.json",
          "[{\"groundTileId\": 1, \"groundTileIcon\": \"ground01.png\", \"groundTileType\": 1, \"groundTileHeight\": 80,"
          " \"groundTileCover\": 0, \"groundTileCollideX\": 0, \"groundTileCollideY\": 0},"
          " {\"groundTileId\": 5, \"groundTileIcon\": \"ground_pit.png\", \"groundTileType\": 2, \"groundTileHeight\": 40,"
          " \"groundTileCover\": 0, \"groundTileCollideX\": 0, \"groundTileCollideY\": 0},"
          " {\"groundTileId\": 18, \"groundTileIcon\": \"ground_pit.png\", \"groundTileType\": 2, \"groundTileHeight\": 40,"
          " \"groundTileCover\": 0, \"groundTileCollideX\": 0, \"groundTileCollideY\": 0}]");
    writeMaps({{1, "{1,5,1,1,1,1,1,1,1,1}", "{0,128,128,128,128,128,128,128,128,128}"}});
    FakePlayLayer& play = startRun({1});
    GameGround* ground = createGround();
    play.step = 0;
    play.ladder = true;
    frames(5);
    EXPECT_EQ(ground->getGroundCount(), 9 + 1);
}

// At most one a frame, once its right edge is past the screen's left edge.
TEST_F(GameGroundTest, SegmentsScrolledOutAreRemovedOneAFrame) {
    writeMaps({{1, k10Solid, k10Gaps}});
    FakePlayLayer& play = startRun({1});
    GameGround* ground = createGround();
    // The copy at x 0 goes once 0 - scroll < -128: scroll 133 (frame 19).
    frames(18);
    EXPECT_EQ(leftEdges(ground).front(), -64);
    frames(1);
    EXPECT_EQ(leftEdges(ground).front(), 0);
    // Both next ones are out after a jump of the scroll, but only one goes a frame.
    play.offset = 600;
    play.step = 0;
    frames(1);
    EXPECT_EQ(leftEdges(ground).front(), 128);
    frames(1);
    EXPECT_EQ(leftEdges(ground).front(), 256);
}

TEST_F(GameGroundTest, EarthShockMovesUpAndDownUntilStopped) {
    writeMaps({{1, k10Solid, k10Gaps}});
    FakePlayLayer& play = startRun({1});
    GameGround* ground = createGround();
    play.step = 0;
    ground->earthShock(true);
    frames(12);
    EXPECT_NEAR(ground->getPositionY(), -10, 1e-3);
    frames(12);
    EXPECT_NEAR(ground->getPositionY(), 0, 1e-3);
    frames(6);
    ground->earthShock(false);
    EXPECT_FLOAT_EQ(ground->getPositionY(), 0);
    EXPECT_EQ(ground->getNumberOfRunningActions(), 0u);
}

TEST(GameGroundRandomTest, GetRandom1StaysInRangeAndAvoidsTheLastInside) {
    engine::Random::seed(7);
    struct Case {
        int a, b, c;
        bool avoidsB;
    };
    const Case cases[] = {{1, 3, 5, true}, {6, 8, 10, true}, {1, 0, 5, false}, {1, 5, 5, false}, {16, 16, 22, false},
                          {11, 4, 15, false}};
    for (const Case& k : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int r = GameGround::getRandom1(k.a, k.b, k.c);
            ASSERT_GE(r, k.a);
            ASSERT_LE(r, k.c);
            seen.insert(r);
        }
        const int expected = k.c - k.a + 1 - (k.avoidsB ? 1 : 0);
        EXPECT_EQ(static_cast<int>(seen.size()), expected) << k.a << " " << k.b << " " << k.c;
        EXPECT_TRUE(!k.avoidsB || !seen.count(k.b));
    }
}

// Group of the n-th draw of the process: maps 1-5, 6-10, 11-15, 16-22.
int groupOf(int n) {
    if (n <= 2) return 0;
    const int byCount[6] = {2, 3, 3, 1, 1, 2};
    return byCount[n % 6];
}

class GameGroundMatchTest : public GroundTestFixture {
protected:
    void SetUp() override {
        GroundTestFixture::SetUp();
        Global::getInstance()->setGameMode(Match);
        std::vector<std::tuple<int, std::string, std::string>> maps;
        for (int id = 1; id <= 23; ++id) maps.emplace_back(id, "{1,1,6}", "{100,128,128}");
        for (int id = 62; id <= 73; ++id) maps.emplace_back(id, "{1,1,1,6}", "{0,128,128,128}");
        writeMaps(maps);
    }
};

// The draws follow the groups 0, 0, 1, 1, 2, 2, 3, 3, 1, 1, ... by the process
// count, and a second run goes on where the first stopped.
TEST_F(GameGroundMatchTest, TheMapDrawContinuesAcrossRuns) {
    engine::Random::seed(3);
    const int before = GameGround::getAddGroundCount();
    if (before == 0) {
        const int groups[14] = {0, 0, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3};
        for (int n = 1; n <= 14; ++n) EXPECT_EQ(groupOf(n), groups[n - 1]) << n;
    }
    const int low[4] = {1, 6, 11, 16};
    const int high[4] = {5, 10, 15, 22};
    std::vector<int> draws;
    for (int run = 0; run < 2; ++run) {
        FakePlayLayer& play = startRun();
        GameGround* ground = createGround();
        for (int i = 0; i < 2000 && play.updateCalls.size() < 10; ++i) frames(1);
        ASSERT_GE(play.updateCalls.size(), 10u);
        EXPECT_FALSE(play.mapEnd);
        draws.insert(draws.end(), play.updateCalls.begin(), play.updateCalls.begin() + 10);
        // Any draws after the tenth of this run belong to it too.
        for (size_t i = 10; i < play.updateCalls.size(); ++i) draws.push_back(play.updateCalls[i]);
        scene_->removeChild(ground);
    }
    EXPECT_EQ(GameGround::getAddGroundCount(), before + static_cast<int>(draws.size()));
    int previous = before == 0 ? 0 : -1;
    for (size_t i = 0; i < draws.size(); ++i) {
        const int n = before + static_cast<int>(i) + 1;
        const int k = groupOf(n);
        EXPECT_GE(draws[i], low[k]) << "draw " << n;
        EXPECT_LE(draws[i], high[k]) << "draw " << n;
        EXPECT_TRUE(previous <= low[k] || previous >= high[k] || draws[i] != previous) << "draw " << n;
        previous = draws[i];
    }
    EXPECT_EQ(GameGround::getAddGroundId(), draws.back());
}

// Bonus maps 62 to 73 are laid from the scroll position, each once; after 73
// the HUD leaves the stage and the next stage starts on 62 again. The normal
// course lays nothing meanwhile but goes on advancing.
TEST_F(GameGroundMatchTest, ABonusStageLaysMaps62To73) {
    // Wide enough for the whole stage, so nothing scrolls out meanwhile.
    Global::getInstance()->ScreenSize = {10000, 480};
    FakePlayLayer& play = startRun();
    GameGround* ground = createGround();
    frames(10);
    play.step = 0;
    const size_t before = ground->getGroundSprites().size();
    const size_t drawsBefore = play.updateCalls.size();
    const int cursorBefore = ground->getGroundX();
    play.rewardLevel = true;
    ground->setRewardLevelGroundCount(0);
    for (int i = 0; i < 200 && play.rewardLevel; ++i) frames(1);
    EXPECT_FALSE(play.rewardLevel);
    EXPECT_EQ(play.loadOuts, 1);
    std::vector<int> expected;
    for (int id = 63; id <= 73; ++id) expected.push_back(id);
    expected.push_back(62);
    EXPECT_EQ(play.rewardCalls, expected);
    // From the scroll position (70): 12 maps of 4 segments, each next map's
    // first on the previous one's last, and none of the normal course until
    // the frame the stage ends on, when the normal course shows again.
    std::vector<float> edges = leftEdges(ground);
    edges.erase(edges.begin(), edges.begin() + static_cast<long>(before));
    ASSERT_EQ(edges.size(), 49u);
    for (size_t i = 0; i < 48; ++i) {
        EXPECT_EQ(edges[i], 70 + 128 * static_cast<float>(i - i / 4)) << i;
    }
    // The normal course went on unseen.
    EXPECT_GT(play.updateCalls.size(), drawsBefore);
    EXPECT_GT(ground->getGroundX(), cursorBefore);
}

// A missing bonus map ends the stage instead of laying one map for ever.
TEST_F(GameGroundMatchTest, AMissingBonusMapEndsTheStage) {
    writeMaps({{23, "{1,1,6}", "{100,128,128}"}, {62, "{1,1,1,6}", "{0,128,128,128}"},
               {63, "{1,1,1,6}", "{0,128,128,128}"}});
    FakePlayLayer& play = startRun();
    GameGround* ground = createGround();
    play.rewardLevel = true;
    ground->setRewardLevelGroundCount(0);
    for (int i = 0; i < 600 && play.rewardLevel; ++i) frames(1);
    EXPECT_FALSE(play.rewardLevel);
    EXPECT_EQ(play.loadOuts, 1);
    EXPECT_EQ(play.rewardCalls, (std::vector<int>{63, 64, 62}));
}

// A whole bonus map on the first screen is laid once, then the next one.
TEST_F(GameGroundMatchTest, TheBonusFirstFillLaysAShortMapOnce) {
    writeMaps({{23, "{1,1,6}", "{100,128,128}"}, {62, "{1,1}", "{0,128}"}, {63, "{1,1,1,1,1,1,1,1}",
                                                                             "{0,128,128,128,128,128,128,128}"}});
    FakePlayLayer& play = startRun();
    GameGround* ground = createGround();
    play.step = 0;
    const size_t before = ground->getGroundSprites().size();
    play.rewardLevel = true;
    ground->setRewardLevelGroundCount(0);
    frames(1);
    std::vector<float> edges = leftEdges(ground);
    edges.erase(edges.begin(), edges.begin() + static_cast<long>(before));
    // 62 at 0 and 128; then 63's first segment on 62's last.
    EXPECT_EQ(edges, (std::vector<float>{0, 128, 128}));
    EXPECT_EQ(play.rewardCalls, std::vector<int>{63});
}

} // namespace
