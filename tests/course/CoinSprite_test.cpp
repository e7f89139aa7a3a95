/*
 * Checks how coins are laid, taken, scored, re-dressed, pulled and thrown, mostly by running whole
 * frames of a coin layer. A test sets the hero, the buffs and the map on the fixture's play layer,
 * then creates the coin layer and lets frames pass. Results come back through coinScore on that
 * play layer, the mission counters in Global, the sound log and the coins' own state. Global and
 * the play layer outlive a single case, so tests that loop over cases reset what they count before
 * each one.
 */
#include "tests/course/CoinTestFixture.h"

#include <gmock/gmock.h>

using cointest::CoinTest;
using ::testing::ElementsAre;

namespace {

// These three are indexes into the play layer's buffs array, from which getHeroIsBuff() answers.
constexpr int kMagnet = 2;
constexpr int kGoldTouch = 3;
constexpr int kGiant = 0;

// The counter sits in Global and is a float; it keeps adding up until a test or SetUp() puts it
// back to 0.
float bonuses() { return Global::getInstance()->missionCount[MissionGetBonus]; }

} // namespace

// Map 1: coins 0 to 2 form group 0, coins 3 and 4 group 1, coin 5 is single;
// every coin is worth 10.
TEST_F(CoinTest, GroupBonusesByTheOrderTheCoinsAreTaken) {
    // order holds indexes into the layer's coins in the sequence they are taken, and bonusCount is
    // how many groups must be paid for it.
    struct Case {
        const char* name;
        std::vector<int> order;
        HeroMountsID mount;
        int bonusCount;
    };
    // A group can be paid for an unbroken run or for its count. Coin 5 belongs to no group, so {0,
    // 5, 1, 2} still pays by the count: 4 x 10 + 100 = 140. Coin 3 belongs to group 1 and spoils
    // the count as well, so {0, 3, 1, 2} gives just 40.
    const Case cases[] = {
        {"in order", {0, 1, 2}, MountNone, 1},
        {"in order on Mount1", {0, 1, 2}, Mount1, 1},
        {"in order on Mount2", {0, 1, 2}, Mount2, 1},
        {"0, 2, 1: paid by the count at the third", {0, 2, 1}, MountNone, 1},
        {"1, 0, 2: paid by the count", {1, 0, 2}, MountNone, 1},
        {"incomplete", {0, 1}, MountNone, 0},
        {"the second group", {3, 4}, MountNone, 1},
        {"both groups", {0, 1, 2, 3, 4}, Mount1, 2},
        {"a single coin between ends the run, not the count", {0, 5, 1, 2}, MountNone, 1},
        {"a coin of another group between breaks both", {0, 3, 1, 2}, MountNone, 0},
    };
    for (const Case& c : cases) {
        Global::getInstance()->setHeroMountsID(c.mount);
        Global::getInstance()->missionCount[MissionGetBonus] = 0;
        play_->coinScore = 0;
        // The map must be set before createLayer(), since the layer is built from the map the play
        // layer holds at that moment.
        play_->useMap(1);
        GameCoin* layer = createLayer();
        // A copy, so the indexes in order keep their meaning whatever the layer does to its own
        // list during the frames that take() runs.
        const std::vector<CoinSprite*> coins = layer->getCoins();
        for (int i : c.order) take(coins[static_cast<size_t>(i)]);
        // Mount1 doubles the bonus but not the coins: both groups on it give 5 x 10 + 2 x 200 =
        // 450.
        const int perBonus = c.mount == Mount1 ? 200 : 100;
        EXPECT_EQ(play_->coinScore, 10 * static_cast<int>(c.order.size()) + perBonus * c.bonusCount) << c.name;
        EXPECT_EQ(bonuses(), static_cast<float>(c.bonusCount)) << c.name;
        layer->removeFromParent();
    }
}

// Map 8 has a group of size 1, so its first coin also completes it: 10 for the coin and 100 for
// the group. The bonus state must then be back at 0 and -1, ready for the next group.
TEST_F(CoinTest, GroupOfOneCoinPaysAtOnce) {
    play_->useMap(8);
    GameCoin* layer = createLayer();
    take(layer->getCoins()[0]);
    EXPECT_EQ(play_->coinScore, 10 + 100);
    EXPECT_EQ(bonuses(), 1);
    EXPECT_EQ(layer->getIsCoinBonus(), 0);
    EXPECT_EQ(layer->getCoinBoundingBonusId(), -1);
}

// Guards against a count left over from a paid group. If the three coins of the first pass still
// counted, two more from the next pass could bring a second bonus.
TEST_F(CoinTest, GroupPaidInOrderIsNotPaidAgainByPartOfItOnTheNextPass) {
    play_->useMap(1);
    GameCoin* layer = createLayer();
    std::vector<CoinSprite*> coins = layer->getCoins();
    for (int i : {0, 1, 2}) take(coins[static_cast<size_t>(i)]);
    ASSERT_EQ(bonuses(), 1);
    EXPECT_EQ(layer->getCoinBonusSizeIndex1(), -1);
    // The next pass lays the map again; only two coins of its group 0 are taken.
    layer->startLoop(-800);
    frames(6);
    // The list is fetched again because the earlier copy lacks the coins that the new pass added.
    coins = layer->getCoins();
    // An ASSERT, as the two lines after it index into the list; the coins already taken are still
    // among the twelve.
    ASSERT_EQ(coins.size(), 12u);
    take(coins[7]);
    take(coins[8]);
    EXPECT_EQ(bonuses(), 1);
    // Three coins of the first pass and two of the second at 10 each, plus the one bonus.
    EXPECT_EQ(play_->coinScore, 50 + 100);
}

TEST_F(CoinTest, PickUpSoundsAlternateOverAllCoins) {
    play_->useMap(2);
    GameCoin* layer = createLayer();
    // Empties the sound log, so the list below starts with the first pick-up.
    effects();
    // Iterates over a copy, because take() runs a frame in which the layer works on its own list,
    // and a change there would invalidate the iterators.
    for (CoinSprite* coin : std::vector<CoinSprite*>(layer->getCoins())) take(coin);
    EXPECT_THAT(effects(), ElementsAre("in_getcoin01.ogg", "in_getcoin02.ogg", "in_getcoin01.ogg"));
}

TEST_F(CoinTest, TakenCoinHidesShowsItsBurstAndStaysUntilTheLeftEdge) {
    play_->useMap(2);
    GameCoin* layer = createLayer();
    CoinSprite* coin = layer->getCoins()[0];
    take(coin);
    EXPECT_FALSE(coin->getCoinVisible());
    EXPECT_TRUE(coin->getChildByTag(CoinSprite::TagBurst)->isVisible());
    EXPECT_EQ(static_cast<engine::Armature*>(coin->getChildByTag(CoinSprite::TagBurst))
                  ->getAnimation()
                  ->getCurrentMovementID(),
              "chupengdaoju");
    EXPECT_EQ(layer->getCoins().size(), 3u);
    // Taken once only.
    play_->coinBox = {90, 290, 20, 20};
    // The box is left over the coin at (100, 300) for three frames, where take() would move it
    // away after one; the score must stay at 10.
    frames(3);
    EXPECT_EQ(play_->coinScore, 10);
}

// Both conditions are needed: the third character without the buff scores 10, and so do the other
// two characters as giants.
TEST_F(CoinTest, ScoreIsDoubledOnlyForTheThirdCharacterAsAGiant) {
    struct Case {
        HeroImageID hero;
        bool giant;
        int score;
    };
    const Case cases[] = {
        {HeroImage3, true, 20}, {HeroImage3, false, 10}, {HeroImage1, true, 10}, {HeroImage2, true, 10}};
    for (const Case& c : cases) {
        Global::getInstance()->setHeroImageID(c.hero);
        play_->buffs[kGiant] = c.giant;
        play_->coinScore = 0;
        // Tile 11 is never re-dressed (its targets do not exist).
        CoinSprite* coin = CoinSprite::createCoinSprite(11, -1, -1, -1);
        ASSERT_NE(coin, nullptr);
        // Called directly, without a layer or a pick-up, so the score is that of addScore() alone
        // with no group bonus in it.
        coin->addScore();
        EXPECT_EQ(play_->coinScore, c.score) << "hero " << c.hero << " giant " << c.giant;
    }
}

TEST_F(CoinTest, CollectedCoinsCountFromType4AndTypes12To14ShowTheRisingPicture) {
    struct Case {
        int tile;
        float counted;
        bool picture;
    };
    const Case cases[] = {{0, 0, false}, {3, 0, false}, {4, 1, false}, {7, 1, false}, {12, 1, true}};
    for (const Case& c : cases) {
        Global::getInstance()->missionCount[MissionCollectCoins] = 0;
        CoinSprite* coin = CoinSprite::createCoinSprite(c.tile, -1, -1, -1);
        ASSERT_NE(coin, nullptr);
        scene_->addChild(coin);
        // Counted before the coin breaks, so the one extra child can only be the rising picture.
        const size_t children = coin->getChildren().size();
        coin->setCoinBroken();
        // The picture is the one child without a tag.
        engine::Node* picture = nullptr;
        for (engine::Node* child : coin->getChildren()) {
            if (child->getTag() == engine::Node::kInvalidTag) picture = child;
        }
        EXPECT_EQ(Global::getInstance()->missionCount[MissionCollectCoins], c.counted) << "tile " << c.tile;
        ASSERT_EQ(coin->getChildren().size(), children + (c.picture ? 1 : 0)) << "tile " << c.tile;
        if (!c.picture) continue;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPosition(), engine::Vec2(0, 40));
        EXPECT_EQ(picture->getOpacity(), 0);
        // Fades in over 0.3 s, rises 100 points over 1 s, fades out over 0.3 s.
        frames(18);
        EXPECT_EQ(picture->getOpacity(), 255);
        // A frame is 1/60 s, so 60 frames make the full second of the rise, from 40 to 140, and 18
        // frames make each fade of 0.3 s.
        frames(60);
        EXPECT_FLOAT_EQ(picture->getPositionY(), 140);
        frames(18);
        EXPECT_EQ(picture->getOpacity(), 0);
        // At the end the picture is transparent but still a child of the coin; it is not removed
        // on its own.
        EXPECT_EQ(picture->getParent(), coin);
    }
}

// The new tile is named by the coin's own table row, 5 for the gold touch and 6 for the coin pet.
// The last case has both causes at once and must end at 6 with just the pet's flag set.
TEST_F(CoinTest, RedressingByGoldTouchTheSecondCharacterAndTheCoinPet) {
    struct Case {
        const char* name;
        HeroImageID hero;
        bool goldTouch;
        bool pet;
        int tile;
        bool midas;
        bool hmb;
    };
    const Case cases[] = {
        {"nothing", HeroImage1, false, false, 0, false, false},
        {"gold touch", HeroImage1, true, false, 5, true, false},
        {"second character without the buff", HeroImage2, false, false, 5, true, false},
        {"coin pet", HeroImage1, false, true, 6, false, true},
        {"coin pet before the second character", HeroImage2, true, true, 6, false, true},
    };
    for (const Case& c : cases) {
        Global::getInstance()->setHeroImageID(c.hero);
        play_->buffs[kGoldTouch] = c.goldTouch;
        play_->gameHMB = c.pet;
        play_->useMap(3);
        GameCoin* layer = createLayer();
        CoinSprite* coin = layer->getCoins()[0];
        // At 720, right of 0.8 x W: not yet.
        frames(1);
        EXPECT_EQ(coin->getCoinTileId(), 0) << c.name;
        // 0.8 of the 800 wide screen is 640, so 639 is the first whole position at which the coin
        // may change.
        coin->setPositionX(639);
        frames(1);
        EXPECT_EQ(coin->getCoinTileId(), c.tile) << c.name;
        EXPECT_EQ(coin->getMidasTouchState(), c.midas) << c.name;
        EXPECT_EQ(coin->getIsHMBState(), c.hmb) << c.name;
        // The hit box stays the one taken at creation (coin_gold's is 20x20).
        EXPECT_EQ(coin->getBlockRect(), engine::Rect(-20, -20, 40, 40)) << c.name;
        auto* armature = static_cast<engine::Armature*>(coin->getChildByTag(CoinSprite::TagCoin));
        EXPECT_EQ(armature->getArmatureName(), c.tile == 5 ? "coin_gold" : c.tile == 6 ? "coin_pet" : "coin_a");
        EXPECT_EQ(armature->getLocalZOrder(), 2);
        layer->removeFromParent();
    }
}

// The score must come from row 5 of the tile table, 30, and not from the 10 of the tile the coin
// was created with.
TEST_F(CoinTest, RedressedCoinScoresAsItsNewTile) {
    Global::getInstance()->setHeroImageID(HeroImage2);
    play_->useMap(2);
    GameCoin* layer = createLayer();
    CoinSprite* coin = layer->getCoins()[0];
    frames(1);
    ASSERT_EQ(coin->getCoinTileId(), 5);
    take(coin);
    EXPECT_EQ(play_->coinScore, 30);
    // Type 5 counts as a collected coin.
    EXPECT_EQ(Global::getInstance()->missionCount[MissionCollectCoins], 1);
}

// Each of the three causes is enough alone, so each case switches on one and leaves the other two
// off.
TEST_F(CoinTest, MagnetPullsLeftOf80PercentAt35PointsAFrame) {
    struct Case {
        const char* name;
        int heroState;
        bool buff;
        bool pet;
    };
    const Case cases[] = {
        {"flying hero", 6, false, false}, {"magnet buff", 0, true, false}, {"magnet pet", 0, false, true}};
    for (const Case& c : cases) {
        play_->heroState = c.heroState;
        play_->buffs[kMagnet] = c.buff;
        play_->gameMagnet = c.pet;
        // Minus 10 moves the coins 10 points left each frame: after eight frames the coin is at
        // 640, which is not yet left of the limit, and after the ninth it is at 630.
        play_->step = -10;
        play_->offset = 0;
        play_->useMap(3);
        GameCoin* layer = createLayer();
        CoinSprite* coin = layer->getCoins()[0];
        // 720, then 710 ... the pull starts on the frame the coin is left of 640.
        frames(8);
        EXPECT_FALSE(coin->getMagnetState()) << c.name;
        frames(1);
        EXPECT_TRUE(coin->getMagnetState()) << c.name;
        EXPECT_FLOAT_EQ(coin->getPositionX(), 630);
        // The hero box's centre is (120, 60), level with the coin: straight left.
        frames(1);
        EXPECT_TRUE(coin->getAttracted());
        const float x = coin->getPositionX();
        frames(1);
        // Exactly 35 although the play layer still scrolls by 10: a coin being pulled no longer
        // moves with the map.
        EXPECT_FLOAT_EQ(coin->getPositionX(), x - 35) << c.name;
        EXPECT_FLOAT_EQ(coin->getPositionY(), 60);
        layer->removeFromParent();
        frames(1);
    }
}

TEST_F(CoinTest, MagnetStepGoesStraightAtTheHeroAndStopsOnIt) {
    play_->buffs[kMagnet] = true;
    // A box without size has its centre at its corner, so the pull aims at exactly (210, 280).
    play_->heroBox = {210, 280, 0, 0};
    CoinSprite* coin = CoinSprite::createCoinSprite(0, -1, -1, -1);
    ASSERT_NE(coin, nullptr);
    scene_->addChild(coin);
    coin->setPosition(0, 0);
    // (210, 280) from (0, 0), 350 away: 35 points along (0.6, 0.8).
    coin->coinAttract(0);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 21);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 28);
    // At distance 0 there is no direction to divide out, so the coin must keep its exact position
    // and not become NaN.
    coin->setPosition(210, 280);
    coin->coinAttract(0);
    EXPECT_EQ(coin->getPosition(), engine::Vec2(210, 280));
}

TEST_F(CoinTest, PausedCoinUnderTheMagnetResumesThePull) {
    play_->buffs[kMagnet] = true;
    play_->useMap(2);
    GameCoin* layer = createLayer();
    // The third coin starts farthest right of the three, so after three frames of pull there is
    // still room for a full step of 35.
    CoinSprite* coin = layer->getCoins()[2];
    frames(3);
    ASSERT_TRUE(coin->getAttracted());
    layer->setPause(true);
    const engine::Vec2 held = coin->getPosition();
    // Ten frames are run while paused; the first frame after the pause must then move the coin by
    // one step, without making up for the lost ones.
    frames(10);
    EXPECT_EQ(coin->getPosition(), held);
    layer->setPause(false);
    frames(1);
    EXPECT_FLOAT_EQ(coin->getPositionX(), held.x - 35);
}

TEST_F(CoinTest, DroppedCoinFliesInWithWingsAndIsPulledOnlyAfterwards) {
    play_->buffs[kMagnet] = true;
    play_->useMap(-1);
    GameCoin* layer = createLayer();
    CoinSprite* coin = CoinSprite::createCoinSprite(0, -1, -1, -1);
    ASSERT_NE(coin, nullptr);
    coin->setPosition(0, 100);
    // flyCoin() starts the flight from the position set just before, and the coin joins the layer
    // already flying.
    coin->flyCoin();
    layer->addFlyCoin(coin);
    EXPECT_TRUE(coin->getFlyState());
    EXPECT_TRUE(coin->getChildByTag(CoinSprite::TagWings)->isVisible());
    // A drift of 3.84 points a frame at the time factor 0.016, over the curve.
    frames(29);
    EXPECT_TRUE(coin->getFlyState());
    EXPECT_FALSE(coin->getMagnetState());
    // The flight is still on after 29 frames and over by the 32nd; the pull takes hold in a frame
    // after that, although the buff was on from the start.
    frames(3);
    EXPECT_FALSE(coin->getFlyState());
    frames(1);
    EXPECT_TRUE(coin->getMagnetState());
    ASSERT_EQ(layer->getCoins().size(), 1u);
}

TEST_F(CoinTest, FlyingCoinIsNotTaken) {
    play_->useMap(-1);
    GameCoin* layer = createLayer();
    CoinSprite* coin = CoinSprite::createCoinSprite(0, -1, -1, -1);
    ASSERT_NE(coin, nullptr);
    coin->setPosition(100, 300);
    coin->flyCoin();
    layer->addFlyCoin(coin);
    // The box spans -1000 to 2000 both ways, so it covers the coin wherever the flight carries it.
    // Ten frames stay well within the flight of about thirty.
    play_->coinBox = {-1000, -1000, 3000, 3000};
    frames(10);
    EXPECT_TRUE(coin->getCoinVisible());
    EXPECT_EQ(play_->coinScore, 0);
}

TEST_F(CoinTest, CoinsScrollUnlessTheRunSceneIsPaused) {
    play_->useMap(2);
    play_->step = -8;
    GameCoin* layer = createLayer();
    CoinSprite* coin = layer->getCoins()[0];
    frames(2);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 104);
    play_->gamePause = true;
    // frames() goes on changing the offset while gamePause is set, so the coin stands still
    // because of the pause and not for want of scrolling.
    frames(2);
    EXPECT_FLOAT_EQ(coin->getPositionX(), 104);
}

TEST_F(CoinTest, CoinsOfUnknownTilesArmaturesOrBonesAreNotMade) {
    struct Case {
        int tile;
        const char* log;
    };
    // Tile 99 has no row in the table, tile 9 uses an armature whose bone is called "body", and
    // tile 10 names an armature that was not registered. Each must give null and exactly one log
    // line.
    const Case cases[] = {{99, "CoinSprite: no coin tile 99"}, {9, "block"}, {10, "ghost"}};
    for (const Case& c : cases) {
        // One capture per case, so the lines counted belong to this tile alone.
        engine::LogCapture log;
        EXPECT_EQ(CoinSprite::createCoinSprite(c.tile, -1, -1, -1), nullptr) << "tile " << c.tile;
        ASSERT_EQ(log.lines().size(), 1u) << "tile " << c.tile;
        EXPECT_NE(log.lines()[0].find(c.log), std::string::npos) << log.lines()[0];
    }
}
