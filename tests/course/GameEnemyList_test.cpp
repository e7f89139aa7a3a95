/*
 * Checks how a monster layer places, moves, triggers, blows up and removes its monsters by
 * stepping frames and comparing exact positions and counts. A test picks a map and sets the flags
 * on the play layer, then creates the enemy layer, which does its first fill at once; anything
 * that should affect that fill must therefore be set before creation. From then on each frame
 * scrolls the course, 7 points by default on a screen 800 wide, and most expected numbers follow
 * from that. The play layer and the Global instance carry score, kill counts and hero state, so
 * tests that loop over cases reset what the next case depends on.
 */
#include "tests/course/MobTestFixture.h"

#include <gmock/gmock.h>

using mobtest::MobTest;
using ::testing::ElementsAre;

namespace {

// Gives the first match in list order, or null while no such monster is placed, so callers assert
// on the result before using it.
GameEnemy* findTile(const GameEnemyList* layer, int tileId) {
    for (GameEnemy* e : layer->getEnemies()) {
        if (e->getEnemyTileId() == tileId) return e;
    }
    return nullptr;
}

} // namespace

// The cursor is a running sum of the gaps: 300, then 300 + 400 = 700, then 700 + 500 = 1200.
// Filling stops at the first sum not on the screen, which leaves index 2 as the next entry.
TEST_F(MobTest, FirstFillLaysTheMonstersThatStartOnTheScreen) {
    play_->useMaps(1, -1);
    GameEnemyList* layer = createEnemies();
    EXPECT_EQ(Global::getInstance()->gameEnemyList, layer);
    // Gaps 300, 400, 500: the entries at 300 and 700 start before 800; 1200 waits.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    EXPECT_EQ(layer->getEnemyX(), 1200);
    EXPECT_EQ(layer->getEnemyIndex(), 2);
    EXPECT_TRUE(layer->getIsMore());
    // x = cursor + box width / 2 (40 wide), y = tile height without a ground.
    EXPECT_EQ(layer->getEnemies()[0]->getPosition(), engine::Vec2(320, 10));
    EXPECT_EQ(layer->getEnemies()[1]->getPosition(), engine::Vec2(720, 10));
    EXPECT_EQ(layer->getEnemies()[1]->getTag(), 1);
    EXPECT_EQ(layer->getEnemies()[1]->getLocalZOrder(), 0);
    // The position is the bottom centre of the box: 320 - 40 / 2 = 300 on the left, with the
    // bottom at the same y of 10.
    EXPECT_EQ(layer->getEnemies()[0]->getArmatrueBlockBox(), engine::Rect(300, 10, 40, 60));
}

TEST_F(MobTest, NextMonsterIsPlacedOnTheFrameTheRightEdgePassesItsCursor) {
    play_->useMaps(1, -1);
    GameEnemyList* layer = createEnemies();
    // 7 points a frame: after 57 frames the edge is at 1199, after 58 at 1206.
    frames(57);
    EXPECT_EQ(findTile(layer, 2), nullptr);
    frames(1);
    GameEnemy* third = findTile(layer, 2);
    ASSERT_NE(third, nullptr);
    // After 58 frames the scroll is 58 * 7 = 406, so the cursor lies at 794 on the screen and half
    // the box width brings the monster to 814. It has not moved yet in the frame that places it.
    EXPECT_EQ(third->getPosition(), engine::Vec2(1200 - 406 + 20, 10));
    EXPECT_FALSE(layer->getIsMore());
}

TEST_F(MobTest, MapThatFitsOnTheFirstScreenIsPlacedOnce) {
    play_->useMaps(6, -1);
    GameEnemyList* layer = createEnemies();
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
    EXPECT_FALSE(layer->getIsMore());
    // One point a frame keeps both monsters on the screen for the whole run: the one at 120 only
    // gets to 20. A changed list could then only come from an entry being laid a second time.
    play_->step = -1;
    frames(100);
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
}

TEST_F(MobTest, EachTypeMovesByItsOwnStep) {
    struct Case {
        int type;
        float dx;
        int warning;
    };
    // Types 3 and 7 run at twice the scroll, so two frames take them from 400 to 372. Type 4
    // stands still and adds up the scroll as its warning distance instead, 2 * 7 = 14.
    const Case cases[] = {{0, -7, 0}, {1, -7, 0}, {2, -7, 0}, {3, -14, 0}, {4, 0, 14}, {5, -7, 0}, {6, -7, 0}, {7, -14, 0}};
    for (const Case& c : cases) {
        GameEnemy* enemy = GameEnemy::createGameEnemy(c.type);
        ASSERT_NE(enemy, nullptr);
        enemy->setPosition(400, 50);
        scene_->addChild(enemy);
        frames(2);
        EXPECT_FLOAT_EQ(enemy->getPositionX(), 400 + 2 * c.dx) << "type " << c.type;
        EXPECT_EQ(enemy->getWarningDistance(), c.warning) << "type " << c.type;
        enemy->removeFromParent();
    }
}

// The second monster has a distance of 300, which puts its trigger line at 800 - 300 = 500. The
// first has -1, which must be treated as no trigger and not as a distance.
TEST_F(MobTest, TriggerStartsWithinItsDistanceOfTheRightEdgeAndMinusOneNever) {
    play_->useMaps(1, -1);
    GameEnemyList* layer = createEnemies();
    GameEnemy* never = layer->getEnemies()[0];
    GameEnemy* at300 = layer->getEnemies()[1];
    // From 720 at 7 a frame: 503 after 31 frames, 496 after 32.
    frames(31);
    EXPECT_FALSE(at300->getArmatureShowState());
    frames(1);
    EXPECT_TRUE(at300->getArmatureShowState());
    EXPECT_EQ(at300->getEnemyArmature()->getAnimation()->getCurrentMovementID(), "chufa");
    // At x 96 the first is far inside the screen, and still untriggered.
    EXPECT_FALSE(never->getArmatureShowState());
    EXPECT_EQ(never->getEnemyArmature()->getAnimation()->getCurrentMovementID(), "enter");
    // The 20-frame trigger movement completes, then the idle one plays.
    frames(21);
    EXPECT_EQ(at300->getEnemyArmature()->getAnimation()->getCurrentMovementID(), "daiji");
}

// Other types return to the idle movement after the trigger; type 6 must still show the trigger
// movement after 40 frames.
TEST_F(MobTest, SpringKeepsItsTriggerMovement) {
    GameEnemy* spring = GameEnemy::createGameEnemy(6);
    ASSERT_NE(spring, nullptr);
    scene_->addChild(spring);
    spring->playArmatureShow();
    frames(40);
    EXPECT_EQ(spring->getEnemyArmature()->getAnimation()->getCurrentMovementID(), "chufa");
}

// The stop flag set by the trigger holds the monster only outside the frenzy. The frenzy overrides
// the movement but does not end the trigger, which goes on counting frames.
TEST_F(MobTest, TypeSevenStandsStillWhileItsTriggerPlaysOutsideTheFrenzy) {
    GameEnemy* enemy = GameEnemy::createGameEnemy(7);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(600, 10);
    scene_->addChild(enemy);
    frames(1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 586);
    enemy->playArmatureShow();
    EXPECT_TRUE(enemy->getIsMoveStop());
    frames(10);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 586);
    // In the frenzy it runs on even during the trigger.
    play_->crazyBlasting = true;
    frames(1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 572);
    play_->crazyBlasting = false;
    // With the 10 and 1 frames before, this makes 22 since the trigger began, enough for it to
    // complete. The monster may already have moved again by then, so x is read afresh and only the
    // next step of 14 is compared.
    frames(11);
    EXPECT_FALSE(enemy->getIsMoveStop());
    const float x = enemy->getPositionX();
    frames(1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), x - 14);
}

TEST_F(MobTest, BlowUpScoresCountsAndSmokesByType) {
    struct Case {
        int type;
        int score;
    };
    const Case cases[] = {{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 0}, {5, 0}, {6, 0}, {7, 100}};
    Global* global = Global::getInstance();
    int kills = 0;
    for (const Case& c : cases) {
        // The score starts again for each type, while the mission count runs on through the loop.
        // That shows types 4, 5 and 6 counting as kills although they score nothing.
        play_->enemyScore = 0;
        GameEnemy* enemy = GameEnemy::createGameEnemy(c.type);
        ASSERT_NE(enemy, nullptr);
        enemy->setPosition(700, 10);
        scene_->addChild(enemy);
        enemy->setOverBlow();
        ++kills;
        EXPECT_EQ(play_->enemyScore, c.score) << "type " << c.type;
        EXPECT_FLOAT_EQ(global->missionCount[MissionKillMonsters], static_cast<float>(kills)) << "type " << c.type;
        // Two separate flags: blowing up clears the monster's own one, while the node stays
        // visible together with its smoke. Hiding the node is what makes the layer remove a
        // monster, so the two must not be merged.
        EXPECT_FALSE(enemy->getEnemyVisible());
        EXPECT_TRUE(enemy->isVisible());
        ASSERT_NE(enemy->getSmoke(), nullptr);
        EXPECT_TRUE(enemy->getSmoke()->isVisible());
        EXPECT_EQ(enemy->getSmoke()->getAnimation()->getCurrentMovementID(), "guaiwubaopo");
        enemy->removeFromParent();
    }
}

// Doubling needs both conditions, the third image and the giant buff; each of the other cases
// drops one of them. The monsters are never added to the scene, so scoring does not depend on a
// parent.
TEST_F(MobTest, TheThirdCharacterAsAGiantScoresDouble) {
    struct Case {
        HeroImageID image;
        bool giant;
        int score;
    };
    const Case cases[] = {{HeroImage3, true, 200}, {HeroImage3, false, 100}, {HeroImage1, true, 100}};
    for (const Case& c : cases) {
        Global::getInstance()->setHeroImageID(c.image);
        play_->buffs[0] = c.giant;
        play_->enemyScore = 0;
        GameEnemy* enemy = GameEnemy::createGameEnemy(1);
        ASSERT_NE(enemy, nullptr);
        enemy->setOverBlow();
        EXPECT_EQ(play_->enemyScore, c.score);
    }
}

TEST_F(MobTest, SweepsBlowUpByType) {
    struct Case {
        const char* sweep;
        std::vector<int> blown;
    };
    // Type 6 survives all three sweeps. The second sweep also spares type 5, and the flight sweep
    // spares type 4 but takes type 5.
    const Case cases[] = {{"full", {0, 1, 2, 3, 4, 5, 7}}, {"second", {0, 1, 2, 3, 4, 7}}, {"flight", {0, 1, 2, 3, 5, 7}}};
    for (const Case& c : cases) {
        play_->useMaps(7, -1);
        GameEnemyList* layer = createEnemies();
        ASSERT_THAT(tiles(layer), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
        const std::string sweep = c.sweep;
        if (sweep == "full") {
            layer->removeScreenAllEnemy();
        } else if (sweep == "second") {
            layer->vanishScreenEnemy();
        } else {
            // The flight sweep has no call of its own here: the layer does it during a frame while
            // the hero state is 6. The other two act at once when called.
            play_->heroState = 6;
            frames(1);
        }
        std::vector<int> blown;
        for (GameEnemy* e : layer->getEnemies()) {
            if (!e->getEnemyVisible()) blown.push_back(e->getEnemyType());
        }
        EXPECT_EQ(blown, c.blown) << c.sweep;
        play_->heroState = 0;
        layer->removeFromParent();
    }
}

// The third monster is placed at 814 in frame 58 and stands at 807 after frame 59, the first check
// below. It becomes a target only when a check finds it left of 800, so 800 itself is still
// spared.
TEST_F(MobTest, FlightSweepSparesMonstersBeyondTheEdgeAndEverythingInTheFrenzy) {
    play_->useMaps(1, -1);
    GameEnemyList* layer = createEnemies();
    play_->heroState = 6;
    play_->crazyBlasting = true;
    frames(1);
    EXPECT_TRUE(layer->getEnemies()[0]->getEnemyVisible());
    play_->crazyBlasting = false;
    frames(1);
    EXPECT_FALSE(layer->getEnemies()[0]->getEnemyVisible());
    EXPECT_FALSE(layer->getEnemies()[1]->getEnemyVisible());
    EXPECT_EQ(play_->enemyScore, 200);
    EXPECT_FLOAT_EQ(Global::getInstance()->missionCount[MissionKillMonsters], 2);
    // The third entry is laid at the right edge, x >= 800: not yet.
    frames(57);
    GameEnemy* third = findTile(layer, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_GE(third->getPositionX(), 800);
    EXPECT_TRUE(third->getEnemyVisible());
    // It moves after the layer's checks: at 800 on the check of frame 61,
    // below it on that of frame 62.
    frames(2);
    EXPECT_TRUE(third->getEnemyVisible());
    frames(1);
    EXPECT_FALSE(third->getEnemyVisible());
}

// A marker stays where it was put and would never leave by the left edge, so its summed distance
// is what removes it. The limit is strict: 100 steps of 7 make exactly 700 and keep it.
TEST_F(MobTest, WarningMarkerGoesOnceItsDistancePassesSevenHundred) {
    play_->useMaps(3, -1);
    GameEnemyList* layer = createEnemies();
    EXPECT_TRUE(layer->getEnemies().empty());
    // Its cursor 1000 passes the right edge after 29 frames (offset 203).
    frames(29);
    ASSERT_EQ(tiles(layer), std::vector<int>{4});
    GameEnemy* marker = layer->getEnemies()[0];
    // The marker stands 400 left of its cursor's place on the screen, at 397, and its block box
    // has no size.
    EXPECT_EQ(marker->getPosition(), engine::Vec2(1000 - 203 - 400, 200));
    EXPECT_EQ(marker->getArmatrueBlockBox(), engine::Rect(-1, -1, 0, 0));
    frames(100);
    EXPECT_EQ(marker->getWarningDistance(), 700);
    EXPECT_FLOAT_EQ(marker->getPositionX(), 397);
    // 700 is not enough: the 101st step makes 707, and the next check takes it.
    frames(1);
    ASSERT_EQ(layer->getEnemies().size(), 1u);
    EXPECT_EQ(marker->getWarningDistance(), 707);
    frames(1);
    EXPECT_TRUE(layer->getEnemies().empty());
}

// The hidden monster is second in the list and still goes while the first stays on the screen, so
// removal is not limited to the front of the list.
TEST_F(MobTest, OneMonsterLeavesPerFrameOnceOffTheLeftOrHidden) {
    play_->useMaps(6, -1);
    GameEnemyList* layer = createEnemies();
    // Two at 120 and 320 (box 40 wide): gone below x = -20.
    layer->getEnemies()[1]->setVisible(false);
    frames(1);
    // The remaining monster reaches exactly -20 after 20 frames in all, which is still kept, and
    // -27 after 21.
    EXPECT_THAT(tiles(layer), ElementsAre(1));
    // 120 - 7k < -20 from k = 21 on.
    frames(19);
    EXPECT_EQ(layer->getEnemies().size(), 1u);
    frames(1);
    EXPECT_TRUE(layer->getEnemies().empty());
}

// The cursor runs through the first two entries without placing them, and they do not come back
// once the flag is cleared: only the third appears, on its usual frame 58.
TEST_F(MobTest, NothingIsPlacedInTheBonusStageOrTheFrenzyAndTheListAdvances) {
    for (int which = 0; which < 2; ++which) {
        play_->useMaps(1, -1);
        // The previous round has scrolled the course by 58 frames. Without this reset the cursor
        // and frame numbers below would not hold for the second round.
        play_->offset = 0;
        play_->rewardLevel = which == 0;
        play_->crazyBlasting = which == 1;
        GameEnemyList* layer = createEnemies();
        EXPECT_TRUE(layer->getEnemies().empty());
        EXPECT_EQ(layer->getEnemyX(), 1200);
        EXPECT_EQ(layer->getEnemyIndex(), 2);
        play_->rewardLevel = play_->crazyBlasting = false;
        frames(58);
        EXPECT_THAT(tiles(layer), ElementsAre(2));
        layer->removeFromParent();
    }
}

TEST_F(MobTest, BadEntriesAreSkippedWithOneLineEach) {
    struct Case {
        int tile;
        const char* line;
    };
    const Case cases[] = {{99, "GameEnemy: no monster tile 99"},
                          {9, "GameEnemy: armature nobone has no bone block (monster tile 9)"},
                          {10, "GameEnemy: no armature ghost for monster tile 10"}};
    for (const Case& c : cases) {
        // A fresh capture for each case, so that each sees just its own line.
        engine::LogCapture log;
        EXPECT_EQ(GameEnemy::createGameEnemy(c.tile), nullptr);
        EXPECT_THAT(log.lines(), ElementsAre(c.line));
    }
    // In a map the layer goes on with the next entry.
    play_->useMaps(4, -1);
    GameEnemyList* layer = createEnemies();
    EXPECT_THAT(tiles(layer), ElementsAre(1));
    // The entry list is used up, so a monster that could not be created still moves the index on
    // and does not block the fill.
    EXPECT_FALSE(layer->getIsMore());
}

TEST_F(MobTest, ListsOfUnequalLengthAreLaidAsFarAsBothGo) {
    play_->useMaps(5, -1);
    GameEnemyList* layer = createEnemies();
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
    EXPECT_FALSE(layer->getIsMore());
    // 200 frames scroll 1400 points, enough to carry both monsters off the left edge.
    frames(200);
    EXPECT_THAT(tiles(layer), ElementsAre());
}

TEST_F(MobTest, NewPassReloadsTheMapPastTheRightEdge) {
    play_->useMaps(6, -1);
    GameEnemyList* layer = createEnemies();
    frames(10);
    play_->useMaps(1, -1);
    // A new pass replaces the lists and the cursor but leaves the monsters already placed alone,
    // which is why the two from the old map are still there.
    layer->startLoop(80);
    // Scroll 70 + width 800 + offset 80 + first gap 300.
    EXPECT_EQ(layer->getEnemyX(), 1250);
    EXPECT_EQ(layer->getEnemyIndex(), 0);
    EXPECT_TRUE(layer->getIsMore());
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
    // A map id without a record keeps the lists; -1 empties them.
    play_->useMaps(42, -1);
    layer->startLoop(0);
    EXPECT_EQ(layer->getEnemyTileIds().size(), 3u);
    play_->useMaps(-1, -1);
    layer->startLoop(0);
    EXPECT_TRUE(layer->getEnemyTileIds().empty());
    // With empty lists there is no first gap to add: scroll 70 + width 800 + offset 0.
    EXPECT_EQ(layer->getEnemyX(), 870);
    EXPECT_THAT(tiles(layer), ElementsAre(1, 2));
}

// The pause stops the layer and its monsters but not the scroll. After 61 frames the right edge is
// at 800 + 427 = 1227, already past the cursor at 1200.
TEST_F(MobTest, PauseHoldsTheLayerAndItsMonsters) {
    play_->useMaps(1, -1);
    GameEnemyList* layer = createEnemies();
    layer->setPause(true);
    const float x = layer->getEnemies()[1]->getPositionX();
    frames(60);
    EXPECT_FLOAT_EQ(layer->getEnemies()[1]->getPositionX(), x);
    EXPECT_EQ(layer->getEnemies().size(), 2u);
    layer->setPause(false);
    frames(1);
    EXPECT_FLOAT_EQ(layer->getEnemies()[1]->getPositionX(), x - 7);
    // The course scrolled meanwhile: the third entry comes on the first frame.
    EXPECT_EQ(layer->getEnemies().size(), 3u);
}

TEST_F(MobTest, FrenzyColumnStacksAroundItsMiddleMonster) {
    // Enough seeds to see both heights and both tiles.
    std::vector<int> heights;
    std::vector<int> tileIds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding before the layer is created makes each round repeatable, as height and tile are
        // drawn at random.
        engine::Random::seed(seed);
        play_->crazyBlasting = true;
        GameEnemyList* layer = createEnemies();
        layer->crazyBlastingRefreshEnemy();
        frames(1);
        const std::vector<GameEnemy*>& column = layer->getEnemies();
        ASSERT_TRUE(column.size() == 7 || column.size() == 9) << column.size();
        const int n = static_cast<int>(column.size());
        const int m = n / 2;
        const int tile = column[0]->getEnemyTileId();
        ASSERT_TRUE(tile == 3 || tile == 29);
        const engine::Size box = column[0]->getBlockRect().size;
        const int step = static_cast<int>(box.height + 30);
        for (int i = 0; i < n; ++i) {
            const GameEnemy* e = column[static_cast<size_t>(i)];
            EXPECT_EQ(e->getEnemyTileId(), tile);
            // The list order is not top to bottom: first the monsters above the middle, nearest
            // first, then the middle one, then those below. For seven monsters with a box 60 high
            // the step is 90, giving y 510, 600, 690, 420, 330, 240, 150.
            const float y = i < m ? 420.0f + static_cast<float>((i + 1) * step)
                            : i == m ? 420.0f
                                     : 420.0f - static_cast<float>((i - m) * step);
            // Placed at 800 + w / 2 during the frame; it moves from the next one.
            EXPECT_EQ(e->getPosition(), engine::Vec2(800 + box.width / 2, y)) << i;
        }
        heights.push_back(n);
        tileIds.push_back(tile);
        // The frenzy ends: the next column adds nothing and stops the waves.
        play_->crazyBlasting = false;
        // A wave lasts at most 2 s, or 120 frames, so 150 frames are sure to reach the point where
        // the next column would come.
        frames(150);
        EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
        layer->removeFromParent();
    }
    // The checks in the loop accept either height and either tile; these make sure that the seeds
    // really produced both of each.
    EXPECT_NE(std::find(heights.begin(), heights.end(), 7), heights.end());
    EXPECT_NE(std::find(heights.begin(), heights.end(), 9), heights.end());
    EXPECT_NE(std::find(tileIds.begin(), tileIds.end(), 3), tileIds.end());
    EXPECT_NE(std::find(tileIds.begin(), tileIds.end(), 29), tileIds.end());
}

TEST_F(MobTest, FrenzyWavesRepeatWhileTheFrenzyLasts) {
    play_->crazyBlasting = true;
    GameEnemyList* layer = createEnemies();
    layer->crazyBlastingRefreshEnemy();
    frames(1);
    const size_t first = layer->getEnemies().size();
    // A wave lasts at most 2 s; within 2.1 s a further column has come.
    frames(126);
    EXPECT_GT(layer->getEnemies().size(), first);
    // A running action means that the next wave is already waiting, so the chain has renewed
    // itself.
    EXPECT_GT(layer->getNumberOfRunningActions(), 0u);
}

// Starting the waves outside the frenzy must leave nothing scheduled, or a column could turn up
// later.
TEST_F(MobTest, NoWavesOutsideTheFrenzy) {
    GameEnemyList* layer = createEnemies();
    layer->crazyBlastingRefreshEnemy();
    frames(60);
    EXPECT_TRUE(layer->getEnemies().empty());
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}
