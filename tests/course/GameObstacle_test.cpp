/*
 * Checks how the sky-obstacle layer lays its map, scrolls, removes what has left the screen and
 * blows obstacles up, first alone and then against a real hero. Creating the layer does the first
 * fill, so the map, the flags and any ground have to be set beforehand; after that, frames lay
 * further entries as the right edge passes the cursor. Obstacles keep their course coordinates
 * while the layer itself moves. A blown-up obstacle stays in the list, hidden and with a tiny box,
 * until it scrolls out. The hero cases write their own tables at positions measured from the
 * hero's box.
 */
#include "course/GameGround.h"
#include "tests/course/ObstacleTestFixture.h"
#include "tests/hero/HeroTestFixture.h"

#include <gmock/gmock.h>

using obstacletest::ObstacleTest;
using ::testing::ElementsAre;

namespace {

// Finds the first live obstacle of that tile, or null.
ObstacleSprite* findTile(const GameObstacle* layer, int tileId) {
    // Searches in lay order. An obstacle that has been blown up still counts as found, since it
    // remains listed until it scrolls out.
    for (ObstacleSprite* o : layer->getObstacles()) {
        if (o->getObstacleTileId() == tileId) return o;
    }
    return nullptr;
}

} // namespace

TEST_F(ObstacleTest, FirstFillLaysWhatStartsOnTheScreen) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    // Gaps 300, 400, 500: entries at 300 and 700 start before 800, the third at 1200 waits.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    // The cursor already stands at the start of the waiting entry, 300 + 400 + 500, and the index
    // names that entry.
    EXPECT_EQ(layer->getObstacleX(), 1200);
    EXPECT_EQ(layer->getObstacleIndex(), 2);
    EXPECT_TRUE(layer->getIsMore());
    const ObstacleSprite* first = layer->getObstacles()[0];
    const ObstacleSprite* second = layer->getObstacles()[1];
    // x = cursor + width / 2, y = tile height + height / 2 (no ground under it).
    EXPECT_EQ(first->getPosition(), engine::Vec2(330, 115));
    EXPECT_EQ(second->getPosition(), engine::Vec2(730, 165));
    // The tags follow the place in the map, so a sprite can be looked up with getChildByTag.
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(second->getTag(), 1);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(first->getParent(), layer);
}

TEST_F(ObstacleTest, NextEntryIsLaidOnTheFrameTheRightEdgePassesItsCursor) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    // 8 points a frame: the right edge reaches 1200 on frame 50 and passes it on frame 51.
    frames(50);
    // 800 + 50 * 8 is exactly 1200, and reaching the cursor is not enough; frame 51 gives 1208.
    EXPECT_EQ(findTile(layer, 2), nullptr);
    EXPECT_TRUE(layer->getIsMore());
    frames(1);
    const ObstacleSprite* third = findTile(layer, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getPosition(), engine::Vec2(1230, 215));
    EXPECT_FALSE(layer->getIsMore());
    // The index stays on the last entry instead of moving past it, so getIsMore is what tells that
    // the map is used up.
    EXPECT_EQ(layer->getObstacleIndex(), 2);
    // Comparing counts works because nothing leaves in these 30 frames: the scroll ends at 81 * 8
    // = 648, and the second obstacle, at 730 with a half width of 30, goes only past 760.
    const size_t count = layer->getObstacles().size();
    frames(30);
    EXPECT_EQ(layer->getObstacles().size(), count);
}

TEST_F(ObstacleTest, MapThatFitsOnTheFirstScreenIsLaidOnce) {
    play_->useMap(2);
    // At the usual 8 points a frame, 100 frames would scroll 800 and carry both obstacles out on
    // the left, hiding whether the map had been laid again.
    play_->step = -1;
    GameObstacle* layer = createLayer();
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
    // The first fill used up the map, and this flag is what keeps later frames from starting it
    // over.
    EXPECT_FALSE(layer->getIsMore());
    frames(100);
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
}

TEST_F(ObstacleTest, LayerMovesByTheScrollStepAndStopsAtTheMapEnd) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    frames(10);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -80);
    // Obstacles keep course coordinates: on screen at x minus the scroll position.
    const ObstacleSprite* first = layer->getObstacles()[0];
    EXPECT_FLOAT_EQ(first->getPositionX(), 330);
    EXPECT_FLOAT_EQ(layer->convertToWorldSpace(first->getPosition()).x, 250);
    // At the end of the map the layer holds its place, even though frames go on running.
    play_->setMapEnd(true);
    frames(10);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -80);
}

TEST_F(ObstacleTest, ObstacleIsRemovedOnceHalfItsBoxIsPastTheLeftEdge) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    // The first obstacle stands at 330 with a box 60 wide: it goes once 330 - scroll < -30.
    frames(45);
    EXPECT_NE(findTile(layer, 0), nullptr);
    frames(1);
    EXPECT_EQ(findTile(layer, 0), nullptr);
    // Removal covers both the list and the scene tree; a sprite left as a child would go on being
    // drawn.
    EXPECT_EQ(layer->getChildByTag(0), nullptr);
}

TEST_F(ObstacleTest, DestroyedObstacleGoesAtTheLeftEdgeOneAFrame) {
    play_->useMap(2);
    play_->step = -1;
    GameObstacle* layer = createLayer();
    // Blown up, each obstacle has a box 1 wide, hence the half width of 0.5 in the limit below.
    layer->removeScreenAllObstacle();
    // Entries at 130 and 340; destroyed, each leaves once x - scroll < -0.5.
    play_->offset = 400;
    play_->step = 0;
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(2));
    frames(1);
    EXPECT_TRUE(layer->getObstacles().empty());
}

TEST_F(ObstacleTest, NoSkyObstacleMapLaysNothing) {
    // Id -1 stands for no sky-obstacle map, and the layer is still created.
    play_->useMap(-1);
    GameObstacle* layer = createLayer();
    frames(200);
    EXPECT_TRUE(layer->getObstacles().empty());
    EXPECT_TRUE(layer->getObstacleTileIds().empty());
}

TEST_F(ObstacleTest, NewMapWithoutObstaclesKeepsThoseAlreadyLaid) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    play_->useMap(-1, 2);
    // Starting a map replaces the list of entries to lay, not the sprites that are already on the
    // course.
    layer->startLoop(80);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    EXPECT_TRUE(layer->getObstacleTileIds().empty());
    // 40 frames scroll 320, short of the 360 that the first obstacle needs before it goes, so both
    // must still be there.
    frames(40);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
}

TEST_F(ObstacleTest, NewMapStartsPastTheRightEdgeByTheGroundsOffset) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    frames(10);
    play_->useMap(3, 2);
    // The ground passes its first gap minus 48.
    layer->startLoop(-16);
    // Scroll 80, screen width 800, the ground's offset of -16 and the map's own first gap of 50
    // make 914. Unlike the first fill, a restart counts from the right edge, so nothing appears in
    // the middle of the screen.
    EXPECT_EQ(layer->getObstacleX(), 80 + 800 - 16 + 50);
    EXPECT_EQ(layer->getObstacleIndex(), 0);
    EXPECT_TRUE(layer->getIsMore());
    EXPECT_THAT(layer->getObstacleTileIds(), ElementsAre("2"));
    // The right edge passes 914 on frame 15 of the run.
    frames(4);
    EXPECT_EQ(findTile(layer, 2), nullptr);
    frames(1);
    ObstacleSprite* laid = findTile(layer, 2);
    ASSERT_NE(laid, nullptr);
    EXPECT_FLOAT_EQ(laid->getPositionX(), 914 + 30);
    EXPECT_FALSE(layer->getIsMore());
    // The previous map's obstacles scroll on.
    EXPECT_NE(findTile(layer, 0), nullptr);
}

// The bonus stage and the frenzy each lose the entries whose turn comes.
class ObstacleSkipTest : public ObstacleTest, public ::testing::WithParamInterface<bool> {};

// An entry is spent when its turn comes, whether or not a sprite is made for it. Once the flag is
// off the layer goes on with the next entry and does not return to the lost ones.
TEST_P(ObstacleSkipTest, EntryWhoseTurnComesIsLostForGood) {
    const bool reward = GetParam();
    play_->useMap(1);
    (reward ? play_->rewardLevel : play_->crazyBlasting) = true;
    // The flag has to be set before this call, because the first fill already takes the first two
    // entries.
    GameObstacle* layer = createLayer();
    EXPECT_TRUE(layer->getObstacles().empty());
    // Cursor and index went on past the two lost entries.
    EXPECT_EQ(layer->getObstacleX(), 1200);
    EXPECT_EQ(layer->getObstacleIndex(), 2);
    (reward ? play_->rewardLevel : play_->crazyBlasting) = false;
    // The right edge is then at 800 + 51 * 8 = 1208, past the cursor at 1200, so the third entry
    // is laid as usual.
    frames(51);
    EXPECT_THAT(tiles(layer), ElementsAre(2));
}

INSTANTIATE_TEST_SUITE_P(BonusAndFrenzy, ObstacleSkipTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The parameter picks the flag under test: true is the bonus stage,
                             // false the frenzy.
                             return info.param ? "BonusStage" : "Frenzy";
                         });

TEST_F(ObstacleTest, UnknownTileIsSkippedWithOneLogLine) {
    play_->useMap(4);
    // Opened before the layer is created, since the line is written during the first fill.
    engine::LogCapture log;
    GameObstacle* layer = createLayer();
    EXPECT_THAT(tiles(layer), ElementsAre(0));
    EXPECT_THAT(log.lines(), ElementsAre("ObstacleSprite: no sky-obstacle tile 7"));
    EXPECT_EQ(layer->getObstacleX(), 200);
}

TEST_F(ObstacleTest, ObstacleStandsOnTheGroundBelowIt) {
    // Ground tile 2 of the bundled tables: solid, 80 high.
    write("ground_GroundMapTile.json",
          "[{\"mapId\": 1, \"groundTileId\": \"{2,2,2,2,2,2,2,2,2,2}\", "
          "\"groundTileLength\": \"{0,128,128,128,128,128,128,128,128,128}\", \"groundDuiyingwu\": \"{1,1,1,1}\"}]");
    ASSERT_TRUE(GroundLoad::sharedDataRead()->loadJson());
    ASSERT_TRUE(GroundTileLoad::sharedDataRead()->loadJson());
    play_->useMap(1);
    // The ground has to be there before the obstacle layer, because an obstacle's height is worked
    // out as it is laid.
    GameGround* ground = GameGround::createGameGround();
    ASSERT_NE(ground, nullptr);
    scene_->addChild(ground, 0, 0);
    // Makes sure there is ground at the obstacle's centre; without it the height would fall back
    // to 115 and the check below would fail for another reason.
    ASSERT_EQ(ground->getSpritemGroundHeight(330), 80);
    GameObstacle* layer = createLayer();
    EXPECT_EQ(layer->getObstacles()[0]->getPosition(), engine::Vec2(330, 80 + 100 + 15));
}

TEST_F(ObstacleTest, SweepBlowsUpEveryIntactObstacleOnce) {
    play_->useMap(1);
    GameObstacle* layer = createLayer();
    // Hidden by hand and without smoke, so the sweep can be seen to pass over an obstacle that is
    // no longer intact.
    layer->getObstacles()[1]->setObstacleVisible();
    layer->removeScreenAllObstacle();
    for (const ObstacleSprite* o : layer->getObstacles()) {
        EXPECT_FALSE(o->getObstacleVisible());
        // This box of 1 by 1 replaces the real one, so nothing on the course meets the obstacle
        // any more.
        EXPECT_EQ(o->getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
    }
    // The one already hidden was not blown up.
    EXPECT_TRUE(layer->getObstacles()[0]->getSmoke()->isVisible());
    EXPECT_FALSE(layer->getObstacles()[1]->getSmoke()->isVisible());
    engine::ArmatureAnimation* smoke = layer->getObstacles()[0]->getSmoke()->getAnimation();
    EXPECT_EQ(smoke->getCurrentMovementID(), "zhangaibaopo");
    // Lets the smoke get past its first frame; a restart by the second sweep would then show as a
    // lower index.
    frames(10);
    const int frame = smoke->getCurrentFrameIndex();
    EXPECT_GT(frame, 0);
    // A second sweep right after blows up nothing more: the smoke is not restarted.
    layer->removeScreenAllObstacle();
    EXPECT_EQ(smoke->getCurrentFrameIndex(), frame);
    EXPECT_FALSE(layer->getObstacles()[1]->getSmoke()->isVisible());
}

TEST_F(ObstacleTest, UpdateRunsOnlyWhileResumed) {
    play_->useMap(1);
    GameObstacle* layer = GameObstacle::createGameObstacle();
    // Added by hand and not resumed, to see the layer before its first setPause(false).
    scene_->addChild(layer, 1, 1);
    frames(5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0);
    layer->setPause(false);
    // The five idle frames are not made up: only these five count, 5 * 8 = 40.
    frames(5);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -40);
    layer->removeScreenAllObstacle();
    frames(3);
    engine::ArmatureAnimation* smoke = layer->getObstacles()[0]->getSmoke()->getAnimation();
    const int frame = smoke->getCurrentFrameIndex();
    // The pause reaches the smoke of each blown-up obstacle too. The layer stops at 8 * 8 = 64,
    // and the smoke goes on from the same frame after the resume.
    layer->setPause(true);
    frames(20);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -64);
    EXPECT_EQ(smoke->getCurrentFrameIndex(), frame);
    EXPECT_TRUE(smoke->isPaused());
    layer->setPause(false);
    frames(2);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -80);
    EXPECT_GT(smoke->getCurrentFrameIndex(), frame);
}

TEST_F(ObstacleTest, LayerIsTheRunsObstacleListWhileItLives) {
    play_->useMap(1);
    {
        // Not added to the scene: this reference keeps the layer alive, and its end at the closing
        // brace lets the layer be destroyed.
        engine::RefPtr<GameObstacle> layer(GameObstacle::createGameObstacle());
        EXPECT_EQ(Global::getInstance()->gameObstacle, layer.get());
        EXPECT_EQ(CourseObstacleList::current(), layer.get());
        EXPECT_EQ(layer->getObstacleCount(), 2);
        EXPECT_EQ(layer->getObstacleAt(1), layer->getObstacles()[1]);
        // An index outside the list gives null on either side, so callers may probe without
        // checking the count first.
        EXPECT_EQ(layer->getObstacleAt(2), nullptr);
        EXPECT_EQ(layer->getObstacleAt(-1), nullptr);
        // Done inside the block, so that nothing of the director's still holds the layer when the
        // reference goes. The scene goes with the reset, hence the null.
        engine::Director::instance().reset();
        scene_ = nullptr;
    }
    // Both ways to the layer, the Global entry and the static current(), are emptied when it is
    // destroyed, so neither is left dangling.
    EXPECT_EQ(Global::getInstance()->gameObstacle, nullptr);
    EXPECT_EQ(CourseObstacleList::current(), nullptr);
}

// ---- The run's hero against the real layer: held back, smashed, swept.

namespace {

// Tile 5 stands 10 over the ground, in a running hero's way; tile 6 300 over
// it, above even a giant.
const char* const kHeroTiles =
    "[{\"obstacleTileId\": 5, \"obstacleTileIcon\": \"SkyOb01.png\", \"obstacleTileType\": 0, \"obstacleTileHeight\": 10},"
    " {\"obstacleTileId\": 6, \"obstacleTileIcon\": \"SkyOb01.png\", \"obstacleTileType\": 0, \"obstacleTileHeight\": 300}]";

// One obstacle to lay, by the screen x of its left edge at the moment of laying. The tile defaults
// to the low one that a running hero meets.
struct Placed {
    float screenLeft;
    int tile = 5;
};

// Sets the real obstacle layer in the hero's course. Both obstacle tables live in shared loaders,
// so they are cleared before and after, like the monster tables in the enemy tests.
class ObstacleHeroTest : public HeroTestFixture {
protected:
    void SetUp() override {
        HeroTestFixture::SetUp();
        ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(assets() + "/yanwutexiao.ExportJson"));
        ObstacleLoad::sharedDataRead()->clearJson();
        ObstacleTileLoad::sharedDataRead()->clearJson();
    }
    void TearDown() override {
        ObstacleLoad::sharedDataRead()->clearJson();
        ObstacleTileLoad::sharedDataRead()->clearJson();
        HeroTestFixture::TearDown();
    }

    // The ground map's sky-obstacle map 1: obstacles whose left edges stand
    // at those screen x now; the layer laid, in the scene and resumed.
    GameObstacle* layObstacles(const std::vector<Placed>& placed) {
        std::string tiles = "{";
        std::string gaps = "{";
        int cursor = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const int left = static_cast<int>(play_.offset + placed[i].screenLeft);
            tiles += std::string(i ? "," : "") + std::to_string(placed[i].tile);
            // Each gap runs from the previous left edge, the first from 0. With scroll 0, lefts of
            // 200, 640 and 720 give {200,440,80}; list them from left to right, or a gap turns
            // negative.
            gaps += std::string(i ? "," : "") + std::to_string(left - cursor);
            cursor = left;
        }
        std::ofstream(dir_ / "obstacle_SkyObMapTile.json", std::ios::binary)
            << "[{\"mapId\": 1, \"obstacleTileId\": \"" << tiles << "}\", \"obstacleTileLength\": \"" << gaps
            << "}\"}]";
        std::ofstream(dir_ / "obstacleTile_SkyOb.json", std::ios::binary) << kHeroTiles;
        EXPECT_TRUE(ObstacleLoad::sharedDataRead()->loadJson());
        EXPECT_TRUE(ObstacleTileLoad::sharedDataRead()->loadJson());
        // Created only after both tables are loaded, since creation lays the first fill from them.
        GameObstacle* layer = GameObstacle::createGameObstacle();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        scene_->addChild(layer, 1, 1);
        layer->setPause(false);
        return layer;
    }
};

} // namespace

TEST_F(ObstacleHeroTest, RunningHeroIsHeldBackWhileTheObstacleIsAhead) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    const float x = hero->getPositionX();
    // Within the 7-point step ahead of the hero's box.
    GameObstacle* layer = layObstacles({{hero->getBlockCollision("block").maxX() + 3}});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getObstacleCount(), 1);
    // The bundled SkyOb01 at half size over the ground's top.
    EXPECT_EQ(layer->getObstacles()[0]->getSpriteBlockBox().size, engine::Size(60, 30));
    EXPECT_FLOAT_EQ(layer->getObstacles()[0]->getSpriteBlockBox().minY(), kGroundTop + 10);
    // Each frame the hero loses the full scroll step, 3 * 7 = 21, and so stays put relative to the
    // course. The obstacle is neither passed nor smashed.
    frames(3);
    EXPECT_FLOAT_EQ(hero->getPositionX(), x - 21);
    EXPECT_TRUE(layer->getObstacles()[0]->getObstacleVisible());
}

TEST_F(ObstacleHeroTest, FlyingHeroSmashesTheObstacleItMeets) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    // Starts 5 points inside the hero's box, so the two overlap from the first frame and one frame
    // is enough.
    GameObstacle* layer = layObstacles({{hero->getBlockCollision("block").minX() + 5}});
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getObstacleCount(), 1);
    hero->addHeroBuff(BuffSprint, -1, 5);
    frame();
    const ObstacleSprite* o = layer->getObstacles()[0];
    EXPECT_FALSE(o->getObstacleVisible());
    EXPECT_EQ(o->getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
    EXPECT_TRUE(o->getSmoke()->isVisible());
    EXPECT_EQ(o->getSmoke()->getAnimation()->getCurrentMovementID(), "zhangaibaopo");
    frames(5);
    const int smokeFrame = o->getSmoke()->getAnimation()->getCurrentFrameIndex();
    // Nothing left to blow up.
    layer->removeScreenAllObstacle();
    EXPECT_EQ(o->getSmoke()->getAnimation()->getCurrentFrameIndex(), smokeFrame);
}

TEST_F(ObstacleHeroTest, GiantSmashesTheObstacleAheadAndItsScreenClearTheRest) {
    Hero* hero = heroOnGround();
    ASSERT_NE(hero, nullptr);
    hero->addHeroBuff(BuffGiant, -1, 4);
    // The hero needs time to grow: the obstacle is placed by its box, which has to have its giant
    // size by then.
    seconds(3.0);
    // One just ahead of the grown hero, two high ones it never touches.
    GameObstacle* layer = layObstacles({{hero->getBlockCollision("block").maxX() + 3}, {640, 6}, {720, 6}});
    ASSERT_NE(layer, nullptr);
    // All three lie left of the screen's right edge at 800, so the first fill lays them and the
    // indexes below hold.
    ASSERT_EQ(layer->getObstacleCount(), 3);
    frame();
    EXPECT_FALSE(layer->getObstacles()[0]->getObstacleVisible());
    // 23 frames after the three seconds the clear has not come yet, so the high obstacles must be
    // whole; this proves that the later hit is the clear and not a touch.
    frames(22);
    EXPECT_TRUE(layer->getObstacles()[1]->getObstacleVisible());
    EXPECT_TRUE(layer->getObstacles()[2]->getObstacleVisible());
    // The giant's screen clear at 3.5 s blows up every obstacle still whole.
    frames(12);
    // Confirms that nothing has scrolled out, so the loop really looks at the three obstacles.
    ASSERT_EQ(layer->getObstacleCount(), 3);
    for (const ObstacleSprite* o : layer->getObstacles()) {
        EXPECT_FALSE(o->getObstacleVisible());
        EXPECT_EQ(o->getSpriteBlockBox(), engine::Rect(-1, -1, 1, 1));
    }
    EXPECT_TRUE(layer->getObstacles()[1]->getSmoke()->isVisible());
}
