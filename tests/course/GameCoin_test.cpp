#include "tests/course/CoinTestFixture.h"

#include <gmock/gmock.h>

#include <tuple>

using cointest::CoinTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using Group = std::tuple<int, int, int>;

std::vector<Group> groups(const GameCoin* layer) {
    std::vector<Group> out;
    for (const CoinSprite* c : layer->getCoins()) {
        out.emplace_back(c->getCoinBonusSizeIndex(), c->getCoinBonusID(), c->getCoinBonusIDMax());
    }
    return out;
}

std::vector<int> tiles(const GameCoin* layer) {
    std::vector<int> out;
    for (const CoinSprite* c : layer->getCoins()) out.push_back(c->getCoinTileId());
    return out;
}

std::vector<float> xs(const GameCoin* layer) {
    std::vector<float> out;
    for (const CoinSprite* c : layer->getCoins()) out.push_back(c->getPositionX());
    return out;
}

} // namespace

TEST_F(CoinTest, GroupsOfThreeAndTwoNumberTheFirstFiveCoins) {
    play_->useMap(1);
    GameCoin* layer = createLayer();
    // Gaps of 100: six coins start before 800, the seventh at 2600 waits.
    EXPECT_THAT(groups(layer), ElementsAre(Group{0, 0, 2}, Group{0, 1, 2}, Group{0, 2, 2}, Group{1, 0, 1},
                                           Group{1, 1, 1}, Group{-1, -1, -1}));
    EXPECT_EQ(layer->getCoinX(), 2600);
    EXPECT_EQ(layer->getCoinIndex(), 6);
    // x = cursor - scroll + width / 2; y = tile height + height / 2 (no ground).
    EXPECT_EQ(layer->getCoins()[0]->getPosition(), engine::Vec2(120, 60));
    EXPECT_EQ(layer->getCoins()[5]->getPosition(), engine::Vec2(620, 60));
    EXPECT_EQ(layer->getCoins()[0]->getParent(), layer);
    EXPECT_EQ(Global::getInstance()->gameCoin, layer);
    // Every later coin is outside the groups.
    play_->step = -10;
    frames(181);
    ASSERT_EQ(layer->getCoins().size(), 1u);
    EXPECT_EQ(groups(layer).back(), (Group{-1, -1, -1}));
}

TEST_F(CoinTest, GroupCountAndSizeListEdges) {
    struct Case {
        int map;
        std::vector<Group> expected;
    };
    const Case cases[] = {
        // coinBonus 0: no group.
        {2, {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}},
        // Three groups named, two sizes: the two the list gives.
        {6, {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {-1, -1, -1}, {-1, -1, -1}}},
        // A group of one.
        {8, {{0, 0, 0}, {-1, -1, -1}}},
    };
    for (const Case& c : cases) {
        play_->useMap(c.map);
        GameCoin* layer = createLayer();
        EXPECT_THAT(groups(layer), ElementsAreArray(c.expected)) << "map " << c.map;
        layer->removeFromParent();
    }
}

TEST_F(CoinTest, MapThatFitsOnTheFirstScreenIsLaidOnceUntilTheNextPass) {
    play_->useMap(2);
    play_->step = -1;
    GameCoin* layer = createLayer();
    EXPECT_EQ(layer->getCoins().size(), 3u);
    frames(100);
    EXPECT_EQ(layer->getCoins().size(), 3u);
    // The next pass starts offset past the right edge plus the first gap.
    layer->startLoop(-800);
    EXPECT_EQ(layer->getCoinX(), 100 + 100);
    EXPECT_EQ(layer->getCoinIndex(), 0);
    EXPECT_TRUE(layer->getIsMore());
    frames(1);
    EXPECT_EQ(layer->getCoins().size(), 4u);
}

TEST_F(CoinTest, NextCoinIsPlacedOnTheFrameTheRightEdgePassesItsCursor) {
    play_->useMap(3);
    play_->step = -10;
    GameCoin* layer = createLayer();
    EXPECT_THAT(tiles(layer), ElementsAre(0));
    EXPECT_EQ(layer->getCoinX(), 900);
    // The right edge reaches 900 on frame 10 and passes it on frame 11.
    frames(10);
    EXPECT_EQ(layer->getCoins().size(), 1u);
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1));
    EXPECT_FLOAT_EQ(layer->getCoins()[1]->getPositionX(), 900 - 110 + 20);
    EXPECT_EQ(groups(layer)[1], (Group{0, 1, 1}));
}

TEST_F(CoinTest, FrenzyAndBonusStageAdvanceTheListWithoutPlacing) {
    struct Case {
        bool frenzy;
        // Frenzy: the group cursor moves on, its coin is lost; bonus stage: it stays.
        Group third;
    };
    for (const Case& c : {Case{true, {-1, -1, -1}}, Case{false, {0, 1, 1}}}) {
        play_->useMap(3);
        play_->step = -10;
        play_->offset = 0;
        GameCoin* layer = createLayer();
        play_->crazyBlasting = c.frenzy;
        play_->rewardLevel = !c.frenzy;
        frames(11);
        EXPECT_EQ(layer->getCoins().size(), 1u) << "frenzy " << c.frenzy;
        EXPECT_EQ(layer->getCoinX(), 1200);
        play_->crazyBlasting = false;
        play_->rewardLevel = false;
        frames(30);
        ASSERT_EQ(layer->getCoins().size(), 2u);
        EXPECT_EQ(layer->getCoins()[1]->getCoinTileId(), 2);
        EXPECT_EQ(groups(layer)[1], c.third) << "frenzy " << c.frenzy;
        EXPECT_FALSE(layer->getIsMore());
        layer->removeFromParent();
    }
}

TEST_F(CoinTest, BadEntriesAreSkippedAndUnequalListsUseTheShorter) {
    struct Case {
        int map;
        std::vector<int> tiles;
        const char* log;
    };
    const Case cases[] = {
        {4, {0}, "CoinSprite: no coin tile 99"},
        {5, {0, 0}, nullptr},
        {9, {0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        play_->useMap(c.map);
        GameCoin* layer = createLayer();
        frames(60);
        EXPECT_THAT(tiles(layer), ElementsAreArray(c.tiles)) << "map " << c.map;
        if (c.log) {
            EXPECT_THAT(log.lines(), ElementsAre(c.log));
        } else {
            EXPECT_TRUE(log.lines().empty()) << "map " << c.map;
        }
        layer->removeFromParent();
    }
}

TEST_F(CoinTest, NoCoinMapEmptiesTheListsAndAnUnknownMapKeepsThem) {
    play_->useMap(2);
    GameCoin* layer = createLayer();
    play_->useMap(42);
    layer->startLoop(0);
    EXPECT_EQ(layer->getCoinTileIds().size(), 3u);
    EXPECT_EQ(layer->getCoinX(), 800 + 100);
    play_->useMap(-1);
    layer->startLoop(0);
    EXPECT_TRUE(layer->getCoinTileIds().empty());
    EXPECT_EQ(layer->getGroupCount(), -1);
    EXPECT_EQ(layer->getCoinX(), 800);
}

TEST_F(CoinTest, CoinsGoAtTheLeftEdgeAndTheWalkStopsAtTheFirstOnTheScreen) {
    play_->useMap(2);
    play_->step = -10;
    GameCoin* layer = createLayer();
    // Coins at 120, 220, 320, 40 wide: the first goes once x < -40.
    frames(16);
    EXPECT_EQ(layer->getCoins().size(), 3u);
    frames(1);
    EXPECT_THAT(xs(layer), ElementsAre(50, 150));
    // A hidden coin goes at once, but only when the walk reaches it.
    layer->getCoins()[1]->setVisible(false);
    play_->step = 0;
    frames(1);
    EXPECT_EQ(layer->getCoins().size(), 2u);
    layer->getCoins()[0]->setVisible(false);
    frames(1);
    EXPECT_EQ(layer->getCoins().size(), 1u);
    frames(1);
    EXPECT_TRUE(layer->getCoins().empty());
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(CoinTest, BonusStageCoinsStartWithMap63FromTheScrollPosition) {
    play_->useMap(-1);
    play_->offset = 500;
    GameCoin* layer = createLayer();
    play_->rewardLevel = true;
    play_->rewardData = cointest::CoinPlayLayer::variant(62, 7);
    frames(5);
    EXPECT_TRUE(layer->getCoins().empty());
    play_->rewardData = cointest::CoinPlayLayer::variant(63, 7);
    frames(1);
    // Gaps 300, 0, 0 from the scroll: three coins at once on one cursor; the
    // fourth waits at 500 + 1000.
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1, 2));
    EXPECT_THAT(xs(layer), ElementsAre(320, 320, 320));
    EXPECT_EQ(layer->getRewardCoinX(), 1500);
    EXPECT_EQ(layer->getRewardLevelGroundCount(), 3);
    // The ground has moved on to the next bonus map; the last three, with gaps
    // of 0, come in one frame once the edge passes 1500.
    play_->rewardData = cointest::CoinPlayLayer::variant(64, 7);
    layer->startRewardLevelLoop(80);
    play_->step = -100;
    frames(2);
    EXPECT_EQ(layer->getCoins().size(), 3u);
    frames(1);
    EXPECT_THAT(tiles(layer), ElementsAre(0, 1, 2, 3, 4, 7));
    const std::vector<float> x = xs(layer);
    EXPECT_THAT(std::vector<float>(x.begin() + 3, x.end()), ElementsAre(720, 720, 720));
    // The list restarts past the right edge by the loop offset and the first gap.
    EXPECT_EQ(layer->getRewardLevelGroundCount(), 0);
    EXPECT_EQ(layer->getRewardCoinX(), 800 + 800 + 80 + 300);
    // Bonus-stage coins carry no group.
    EXPECT_EQ(groups(layer)[0], (Group{-1, -1, -1}));
}

TEST_F(CoinTest, ShowerGivesThirtySixCoinsAndTheDecisionComesOnce3Point6SecondsLater) {
    play_->useMap(2);
    GameCoin* layer = createLayer();
    // The run is paused first, then the shower starts.
    layer->setPause(true);
    layer->gameFail();
    frames(215);
    EXPECT_EQ(play_->failShowViews, 0);
    std::vector<const CoinSprite*> shower;
    for (const CoinSprite* c : layer->getCoins()) {
        if (c->getGameOver()) shower.push_back(c);
    }
    ASSERT_EQ(shower.size(), 36u);
    for (const CoinSprite* c : shower) {
        EXPECT_GE(c->getCoinTileId(), 2);
        EXPECT_LE(c->getCoinTileId(), 7);
    }
    frames(2);
    EXPECT_EQ(play_->failShowViews, 1);
    frames(300);
    EXPECT_EQ(play_->failShowViews, 1);
    EXPECT_EQ(layer->getCoins().size(), 3u + 36u);
}

TEST_F(CoinTest, ShowerCoinsStartAtTheLeftMiddleAndFlyOnWhilePaused) {
    play_->useMap(-1);
    GameCoin* layer = createLayer();
    layer->setPause(true);
    layer->gameFail();
    frames(1);
    ASSERT_FALSE(layer->getCoins().empty());
    CoinSprite* first = layer->getCoins()[0];
    EXPECT_TRUE(first->getChildByTag(CoinSprite::TagWings)->isVisible());
    const engine::Vec2 start = first->getPosition();
    EXPECT_EQ(start, engine::Vec2(0, 240));
    frames(30);
    EXPECT_NE(first->getPosition(), start);
    // A pause of the run after the shower started holds it; resuming lets it go on.
    layer->setPause(true);
    frames(120);
    EXPECT_EQ(play_->failShowViews, 0);
    layer->setPause(false);
    frames(300);
    EXPECT_EQ(play_->failShowViews, 1);
    EXPECT_EQ(layer->getCoins().size(), 36u);
}

TEST_F(CoinTest, SoundNumberAlternatesBetweenOneAndTwo) {
    play_->useMap(-1);
    GameCoin* layer = createLayer();
    EXPECT_EQ(layer->getSoundId(), 1);
    layer->setAddSoundId();
    EXPECT_EQ(layer->getSoundId(), 2);
    layer->setAddSoundId();
    EXPECT_EQ(layer->getSoundId(), 1);
}
