/*
 * Drives the item layer frame by frame through play_, whose fields set scroll step, hero state,
 * buffs and pause, and checks where items land and when they go. A test picks its maps with
 * useMaps before createProps, because creating the layer at once lays the items that start on the
 * screen. After that, frames(n) moves the scroll on, usually by 7 points a frame on an 800 by 480
 * screen, and the layer lays, pulls and removes items. Items also enter through addDroppedProps,
 * boosAddProps and gameFail, without any map entry.
 */
#include "tests/course/MobTestFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using mobtest::MobTest;
using ::testing::ElementsAre;

TEST_F(MobTest, ItemFirstFillLaysWhatStartsOnTheScreen) {
    play_->useMaps(-1, 1);
    GameProps* layer = createProps();
    EXPECT_EQ(Global::getInstance()->gameProps, layer);
    EXPECT_EQ(CoursePropsList::current(), layer);
    // The first fill runs inside createProps until the cursor is past the right edge: it stands at
    // 300, then 700, then 1200, which is beyond 800. Two items are laid and the third entry (index
    // 2) waits for the scroll.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    EXPECT_EQ(layer->getPropsX(), 1200);
    EXPECT_EQ(layer->getPropsIndex(), 2);
    EXPECT_TRUE(layer->getIsMore());
    // x = cursor + 30 / 2; y = height 60 + 30 / 2 (no ground).
    EXPECT_EQ(layer->getProps()[0]->getPosition(), engine::Vec2(315, 75));
    EXPECT_EQ(layer->getProps()[1]->getPosition(), engine::Vec2(715, 75));
    EXPECT_EQ(layer->getProps()[0]->getArmatrueBlockBox(), engine::Rect(300, 60, 30, 30));
    const PropsSprite* item = layer->getProps()[0];
    EXPECT_FALSE(item->getWings()->isVisible());
    EXPECT_FALSE(item->getBurst()->isVisible());
    EXPECT_EQ(item->getItemArmature()->getLocalZOrder(), 2);
    EXPECT_EQ(item->getWings()->getTag(), 1);
    EXPECT_EQ(item->getBurst()->getTag(), 3);
    EXPECT_EQ(item->getItemArmature()->getAnimation()->getCurrentMovementID(), "icon");
}

TEST_F(MobTest, ItemsAreLaidOnePerFrameEvenWithGapsOfZero) {
    play_->useMaps(-1, 5);
    GameProps* layer = createProps();
    EXPECT_TRUE(layer->getProps().empty());
    // The edge passes 900 once the scroll passes 100: after 15 frames.
    frames(14);
    EXPECT_TRUE(layer->getProps().empty());
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(0));
    frames(1);
    // With zero gaps the three items are due on the same frame. The first fill may lay several at
    // once, but during the run the layer takes one entry a frame.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1, 2));
    EXPECT_FALSE(layer->getIsMore());
}

TEST_F(MobTest, ItemMapThatFitsTheScreenIsLaidOnceAndUnequalListsUseTheShorter) {
    struct Case {
        int map;
        std::vector<int> tiles;
    };
    const Case cases[] = {{3, {0, 1, 2}}, {4, {0, 1}}};
    for (const Case& c : cases) {
        play_->useMaps(-1, c.map);
        GameProps* layer = createProps();
        EXPECT_EQ(tiles(layer), c.tiles);
        EXPECT_FALSE(layer->getIsMore());
        // A slow scroll keeps the laid items on the screen. At 7 a frame, map 3's items at x 115
        // would be gone before 30 frames, and the list could not show that nothing is laid twice.
        play_->step = -1;
        frames(30);
        EXPECT_EQ(tiles(layer), c.tiles);
        play_->step = -7;
        layer->removeFromParent();
    }
}

TEST_F(MobTest, BadItemEntriesAreSkippedWithOneLineEach) {
    play_->useMaps(-1, 6);
    // Must exist before createProps, since the first fill already meets the bad entries and logs
    // them.
    engine::LogCapture log;
    GameProps* layer = createProps();
    EXPECT_THAT(tiles(layer), ElementsAre(1));
    EXPECT_THAT(log.lines(), ElementsAre("PropsSprite: no item tile 99",
                                         "PropsSprite: armature nobone has no bone block (item tile 30)"));
}

TEST_F(MobTest, ItemEntriesInTheBonusStageOrFrenzyAreLost) {
    for (int which = 0; which < 2; ++which) {
        play_->useMaps(-1, 1);
        play_->offset = 0;
        play_->rewardLevel = which == 0;
        play_->crazyBlasting = which == 1;
        GameProps* layer = createProps();
        EXPECT_TRUE(layer->getProps().empty());
        // Both entries are used up although nothing was laid, so they do not come back when the
        // stage ends. Only the third appears, once the edge passes its cursor at 1200: 57 frames
        // scroll 399 points, 58 scroll 406.
        EXPECT_EQ(layer->getPropsIndex(), 2);
        play_->rewardLevel = play_->crazyBlasting = false;
        frames(58);
        EXPECT_THAT(tiles(layer), ElementsAre(2));
        layer->removeFromParent();
    }
}

TEST_F(MobTest, ItemNewMapStartsPastTheRightEdgeAndMinusOneEmptiesTheLists) {
    play_->useMaps(-1, 3);
    GameProps* layer = createProps();
    // Ten frames scroll the run by 70, the first term of the cursor sums below; the laid items
    // move from 115 to 45 and stay on the screen.
    frames(10);
    play_->useMaps(-1, 1);
    layer->startLoop(52);
    // 70 + 800 + 52, plus the first gap 300.
    EXPECT_EQ(layer->getPropsX(), 1222);
    EXPECT_EQ(layer->getPropsIndex(), 0);
    EXPECT_TRUE(layer->getIsMore());
    play_->useMaps(-1, -1);
    layer->startLoop(0);
    EXPECT_TRUE(layer->getPropsTileIds().empty());
    EXPECT_EQ(layer->getPropsX(), 870);
    // Items already laid stay and scroll on.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1, 2));
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1, 2));
}

TEST_F(MobTest, ItemsScrollButTheBossDropsDrift) {
    struct Case {
        int tile;
        float delta;
        bool paused;
        float dx;
    };
    // Tiles 0 and 5 follow the run: a scroll step of 7, and none while paused. Tiles 6 and 7 move
    // by time, 180 points a second (0.016 * 180 = 2.88, 0.0032 * 180 = 0.576), and the pause does
    // not stop tile 6.
    const Case cases[] = {{0, 0.016f, false, -7},     {5, 0.016f, true, 0},       {6, 0.016f, false, -2.88f},
                          {7, 0.0032f, false, -0.576f}, {6, 0.016f, true, -2.88f}};
    for (const Case& c : cases) {
        play_->delta = c.delta;
        play_->gamePause = c.paused;
        PropsSprite* item = PropsSprite::createPropsSprite(c.tile);
        ASSERT_NE(item, nullptr);
        item->setPosition(400, 100);
        scene_->addChild(item);
        frames(2);
        EXPECT_NEAR(item->getPositionX(), 400 + 2 * c.dx, 1e-3) << "tile " << c.tile;
        item->removeFromParent();
    }
}

TEST_F(MobTest, MagnetPullsItemsLeftOfEightTenthsAt35PointsAFrame) {
    struct Case {
        const char* why;
        int heroState;
        bool buff;
        bool pet;
    };
    const Case cases[] = {{"flying", 6, false, false}, {"magnet", 0, true, false}, {"pet 7", 0, false, true}};
    for (const Case& c : cases) {
        play_->useMaps(-1, 1);
        play_->offset = 0;
        GameProps* layer = createProps();
        play_->heroState = c.heroState;
        play_->buffs[2] = c.buff;
        play_->gameMagnet = c.pet;
        // The hero's box centre is at (270, 140); items at 315 and 715 (limit 640).
        frames(1);
        const PropsSprite* nearItem = layer->getProps()[0];
        const PropsSprite* farItem = layer->getProps()[1];
        EXPECT_TRUE(nearItem->getMagnetState()) << c.why;
        EXPECT_FALSE(farItem->getMagnetState()) << c.why;
        // The first pull comes after that frame's scroll; from then on only the pull moves it.
        frames(1);
        EXPECT_TRUE(nearItem->getAttracted());
        const engine::Vec2 before = nearItem->getPosition();
        // A step is a full 35 only while more than that is left. In frame 2 the item scrolled to
        // (301, 75), 72 from the hero, and the first pull left 37.
        frames(1);
        const engine::Vec2 moved = nearItem->getPosition() - before;
        EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y), 35, 1e-3) << c.why;
        // The far one starts once it scrolls below 640: 715 - 7k < 640 from k = 11.
        frames(7);
        // Ten frames bring the far item to 645, the eleventh to 638. Items laid by createProps
        // have already moved when the layer looks at them, so frames and steps agree here.
        EXPECT_FALSE(farItem->getMagnetState()) << c.why;
        frames(1);
        EXPECT_TRUE(farItem->getMagnetState()) << c.why;
        play_->heroState = 0;
        play_->buffs[2] = false;
        play_->gameMagnet = false;
        layer->removeFromParent();
    }
}

TEST_F(MobTest, PullReachesTheHeroAndStaysWithoutADirection) {
    play_->buffs[2] = true;
    PropsSprite* item = PropsSprite::createPropsSprite(0);
    ASSERT_NE(item, nullptr);
    scene_->addChild(item);
    // One scroll step before the first pull puts it on the hero's box centre (270, 140).
    item->setPosition(277, 140);
    item->magnetProps();
    frames(3);
    // On the box centre: no step and no division by a zero length.
    EXPECT_EQ(item->getPosition(), engine::Vec2(270, 140));
    // An item being pulled no longer scrolls, even without a magnet.
    play_->buffs[2] = false;
    item->setPosition(270 + 70, 140);
    frames(1);
    EXPECT_EQ(item->getPosition(), engine::Vec2(305, 140));
    frames(1);
    EXPECT_EQ(item->getPosition(), engine::Vec2(270, 140));
}

TEST_F(MobTest, DroppedItemFliesInThenHoversAndOnlyThenIsPulled) {
    play_->useMaps(-1, -1);
    GameProps* layer = createProps();
    play_->step = 0;
    PropsSprite* item = PropsSprite::createPropsSprite(1);
    ASSERT_NE(item, nullptr);
    item->setPosition(300, 100);
    item->flyProps();
    layer->addDroppedProps(item);
    EXPECT_TRUE(item->getFlyState());
    EXPECT_TRUE(item->getWings()->isVisible());
    // The item starts at 300, left of the 640 limit, with the magnet on, so early in the flight
    // the fly state alone holds the pull back.
    play_->buffs[2] = true;
    frames(29);
    EXPECT_FALSE(item->getMagnetState());
    // 0.5 s: it stands at x + 550 (beyond 640) and hovers.
    frames(2);
    EXPECT_FALSE(item->getFlyState());
    EXPECT_NEAR(item->getPositionX(), 850, 1e-3);
    const float y = item->getPositionY();
    EXPECT_GE(y, 192 - 1);
    EXPECT_LE(y, 288 + 3);
    EXPECT_FALSE(item->getMagnetState());
    // With the scroll it comes below 640 and the pull starts.
    // With the scroll it comes below 640 and the pull starts; the layer looks
    // before the item moves, so it sees 610 on the ninth frame.
    play_->step = -30;
    // On the eighth frame the layer sees the item after seven moves, at 850 - 210 = 640. That is
    // exactly the limit, which does not yet count as left of it.
    frames(8);
    EXPECT_FALSE(item->getMagnetState());
    frames(1);
    EXPECT_TRUE(item->getMagnetState());
}

TEST_F(MobTest, PauseFreezesAFlyInAndResumesIt) {
    play_->useMaps(-1, -1);
    GameProps* layer = createProps();
    play_->step = 0;
    PropsSprite* item = PropsSprite::createPropsSprite(1);
    item->setPosition(300, 100);
    item->flyProps();
    layer->addDroppedProps(item);
    frames(10);
    const engine::Vec2 at = item->getPosition();
    layer->setPause(true);
    frames(60);
    EXPECT_EQ(item->getPosition(), at);
    EXPECT_TRUE(item->getFlyState());
    layer->setPause(false);
    // 10 frames before the pause and 21 after make 31, just over the 30 frames (0.5 s) of the
    // flight; the 60 paused ones must not count.
    frames(21);
    EXPECT_FALSE(item->getFlyState());
    EXPECT_NEAR(item->getPositionX(), 850, 1e-3);
}

TEST_F(MobTest, BossDropComesInBeyondTheRightEdgeAtOneOfTwoHeights) {
    play_->useMaps(-1, -1);
    GameProps* layer = createProps();
    bool low = false;
    bool high = false;
    // The map lists are empty, so every item checked below comes from these calls. Forty draws
    // make it practically certain that both height ranges turn up.
    for (int i = 0; i < 40; ++i) layer->boosAddProps(6);
    for (const PropsSprite* item : layer->getProps()) {
        EXPECT_EQ(item->getPositionX(), 815);
        const float y = item->getPositionY();
        // Heights are cut down to whole numbers, and so are the bounds below: 0.36 * 480 = 172.8
        // gives 172.
        EXPECT_EQ(y, std::floor(y));
        // 36 to 48 percent of 480, or 66 to 73 percent.
        const bool isLow = y >= 172 && y <= 230;
        const bool isHigh = y >= 316 && y <= 350;
        EXPECT_TRUE(isLow || isHigh) << y;
        low = low || isLow;
        high = high || isHigh;
    }
    EXPECT_EQ(layer->getProps().size(), 40u);
    EXPECT_TRUE(low && high);
}

TEST_F(MobTest, GameOverShowerPlacesThreeItemsWhileTheRunIsPaused) {
    play_->useMaps(-1, -1);
    GameProps* layer = createProps();
    // The run scene pauses the run first, then starts the shower.
    layer->setPause(true);
    play_->gamePause = true;
    layer->gameFail();
    frames(29);
    EXPECT_TRUE(layer->getProps().empty());
    frames(1);
    ASSERT_EQ(layer->getProps().size(), 1u);
    PropsSprite* first = layer->getProps()[0];
    EXPECT_TRUE(first->getGameOver());
    EXPECT_TRUE(first->getPropsTileId() == 4 || first->getPropsTileId() == 5);
    frames(60);
    EXPECT_EQ(layer->getProps().size(), 3u);
    // Two more seconds bring no fourth item. At 7 points a frame they would also carry the items
    // 840 points left, so the bounds below show that the shower stands still.
    frames(120);
    EXPECT_EQ(layer->getProps().size(), 3u);
    for (const PropsSprite* item : layer->getProps()) {
        // Ends within (200..600, -40..160) of its start at (0, 240), and does not scroll.
        EXPECT_GE(item->getPositionX(), 200);
        EXPECT_LE(item->getPositionX(), 600);
        EXPECT_GE(item->getPositionY(), 200);
        EXPECT_LE(item->getPositionY(), 400);
        EXPECT_TRUE(item->getWings()->isVisible());
    }
    // Pausing again leaves the shower alone.
    layer->setPause(true);
    EXPECT_EQ(layer->getProps()[0]->getNumberOfRunningActions(), 0u);
}

TEST_F(MobTest, PickUpPlaysTheBurstThenTheItemGoes) {
    play_->useMaps(-1, 2);
    GameProps* layer = createProps();
    PropsSprite* item = layer->getProps()[0];
    item->setPropsBroken();
    // The flag drops at once, which keeps getTouchedProps from returning the item again, while the
    // node itself stays visible so that the burst can be seen.
    EXPECT_FALSE(item->getPropsVisible());
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->getBurst()->isVisible());
    EXPECT_EQ(item->getBurst()->getAnimation()->getCurrentMovementID(), "chupengdaoju");
    // A 12-frame burst: the node hides when it completes, and the layer removes it.
    frames(12);
    EXPECT_EQ(layer->getProps().size(), 1u);
    frames(2);
    EXPECT_TRUE(layer->getProps().empty());
}

TEST_F(MobTest, TouchedItemIsTheFirstPresentOneLeftOfTheMiddle) {
    play_->useMaps(-1, 3);
    GameProps* layer = createProps();
    // Three items at x 115 (boxes 100..130 by 60..90).
    const engine::Rect hero(110, 70, 10, 10);
    // All three boxes overlap this rectangle, so list order and the broken state alone decide the
    // answer.
    EXPECT_EQ(layer->getTouchedProps(hero), layer->getProps()[0]);
    layer->getProps()[0]->setPropsBroken();
    EXPECT_EQ(layer->getTouchedProps(hero), layer->getProps()[1]);
    EXPECT_EQ(layer->getTouchedProps(engine::Rect(0, 300, 10, 10)), nullptr);
    // Right of the middle it is not considered.
    layer->getProps()[1]->setPosition(415, 75);
    layer->getProps()[2]->setPosition(415, 75);
    // The boxes now span 400..430 and do overlap 410..420, so the null comes from the middle of
    // the screen (400) and not from a miss. Item 0 need not move: it is already broken.
    EXPECT_EQ(layer->getTouchedProps(engine::Rect(410, 70, 10, 10)), nullptr);
}

TEST_F(MobTest, ItemsLeaveOnePerFrameOffTheLeft) {
    play_->useMaps(-1, 3);
    GameProps* layer = createProps();
    // Three at 115: below -15 after 19 frames, one a frame.
    frames(18);
    // 115 - 18 * 7 = -11 leaves a strip of the 30-wide item on the screen; the next step gives -18
    // and it is wholly off. All three are off then, yet one goes per frame.
    EXPECT_EQ(layer->getProps().size(), 3u);
    frames(1);
    EXPECT_EQ(layer->getProps().size(), 2u);
    frames(2);
    EXPECT_TRUE(layer->getProps().empty());
}
