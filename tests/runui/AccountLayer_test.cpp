/*
 * Plays competition runs to the hero's death and checks what the tally screen makes of the score:
 * coins, best score, a revive for diamonds, a timed bar that ends in an offer, and the close
 * button. The profile is set up first, because talliedRun starts the run, fixes the result score,
 * lets the hero die and waits until the screen is open. The screen is then driven by taps and
 * counted frames. Its effects are read back from the profile singleton and from the counters of
 * the death fixture.
 */
#include "runui/AccountLayer.h"

#include "tests/runui/DeathTestFixture.h"

#include <gtest/gtest.h>

namespace {

class AccountLayerTest : public deathtest::DeathTest {
protected:
    // A competition run whose hero has died with that result score.
    AccountLayer* talliedRun(int score) {
        matchRun();
        frames(5);
        return tallyAt(score);
    }
    // The score is set before the death, because the tally works with it as soon as it opens.
    // Called on its own, this goes on with the run already in progress, which is how the second
    // tally after a revive is reached.
    static AccountLayer* tallyAt(int score) {
        Global::getInstance()->setResultScore(score);
        dieAndWait();
        return tally();
    }
    static engine::Node* panel() { return tally()->getRoot()->getChildByTag(6); }
    static bool bestMark() {
        engine::Node* best = tally()->getRoot()->getChildByName("Image_Case")->getChildByName("Image_Greast");
        return best->isVisible();
    }
};

TEST_F(AccountLayerTest, PaysTheScoreOverEightyInCoins) {
    struct Row {
        int score;
        int coins;
    };
    // The pay is the score divided by 80 and cut to a whole number: 79 gives 0, 80 and 159 give 1,
    // and 1000 gives 12 out of 12.5.
    const Row rows[] = {{0, 0}, {79, 0}, {80, 1}, {159, 1}, {1000, 12}};
    for (const Row& row : rows) {
        GamedataUI::getInstance()->setCoinNum(500);
        AccountLayer* t = talliedRun(row.score);
        ASSERT_NE(t, nullptr) << row.score;
        EXPECT_EQ(t->getCoinsPaid(), row.coins) << row.score;
        EXPECT_EQ(GamedataUI::getInstance()->getCoinNum(), 500 + row.coins) << row.score;
        EXPECT_EQ(text("AtlasLabel_coinnum"), "<none>");  // not the HUD's
        auto* coinnum = dynamic_cast<engine::ui::AtlasLabel*>(widget("AtlasLabel_coinnum", t));
        ASSERT_NE(coinnum, nullptr);
        EXPECT_EQ(coinnum->getString(), std::to_string(row.coins));
    }
}

TEST_F(AccountLayerTest, ARevivedRunIsPaidOnlyOnTheScoreGainedSinceItsLastTally) {
    GamedataUI* profile = GamedataUI::getInstance();
    profile->setCoinNum(0);
    // Enough for exactly two revives, 20 for the first and 40 for the second, so the balance runs
    // 60, 40, 0.
    profile->setDiamondNum(20 + 40);
    talliedRun(1000);
    EXPECT_EQ(profile->getCoinNum(), 12);
    tapWidget("Button_Continue");
    EXPECT_EQ(deathScreen(), nullptr);
    EXPECT_EQ(profile->getDiamondNum(), 40);
    frames(5);
    // 1000 -> 1100: 13 coins for the run in all, one of them new.
    AccountLayer* second = tallyAt(1100);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getCoinsPaid(), 1);
    EXPECT_EQ(profile->getCoinNum(), 13);
    EXPECT_EQ(profile->getfuhuo(), 2);
    tapWidget("Button_Continue");
    EXPECT_EQ(profile->getDiamondNum(), 0);
}

TEST_F(AccountLayerTest, KeepsTheBestScoreOnlyWhenTheRunBeatsIt) {
    struct Row {
        int stored;
        int score;
        bool newBest;
        int after;
    };
    const Row rows[] = {{500, 501, true, 501}, {500, 500, false, 500}, {500, 10, false, 500}};
    for (const Row& row : rows) {
        GamedataUI::getInstance()->setMatchScore(row.stored);
        // The counter belongs to the fixture and would add up over the rows, so it starts again
        // from zero for each run.
        scorePosts = 0;
        talliedRun(row.score);
        EXPECT_EQ(bestMark(), row.newBest) << row.score;
        EXPECT_EQ(GamedataUI::getInstance()->getMatchScore(), row.after) << row.score;
        // The death posted the score when it beat the stored best.
        EXPECT_EQ(scorePosts, row.newBest ? 1 : 0) << row.score;
    }
}

TEST_F(AccountLayerTest, TheBarRevealsTheTallyAndOpensOneOffer) {
    struct Row {
        int endedRuns;
        bool online;
        int kind;
    };
    const Row rows[] = {{0, true, 8}, {1, true, 18}, {1, false, 8}};
    for (const Row& row : rows) {
        GamedataUI::getInstance()->endedRunCount = row.endedRuns;
        AccountLayer* t = talliedRun(400);
        // One frame has already run since the screen opened, so this makes 240 frames, the 4
        // seconds of the bar, and the panel and the offer are still to come.
        frames(239);
        // The top-three request of the tally has no server here: the flag
        // is set after its failure.
        HTTPManager::getInstance()->online = row.online;
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_EQ(offerIn(t, AccountLayer::TagOffer), nullptr);
        frames(3);
        EXPECT_TRUE(panel()->isVisible());
        ASSERT_NE(offerIn(t, AccountLayer::TagOffer), nullptr);
        EXPECT_EQ(offerIn(t, AccountLayer::TagOffer)->getKind(), row.kind);
        frames(10);
        const engine::Vec2 mark = t->getRoot()->getChildByTag(4)->getPosition();
        EXPECT_EQ(panel()->getPosition(), mark + engine::Vec2(0, -125));
    }
}

TEST_F(AccountLayerTest, AShortBalanceFreezesTheBarUntilTheOfferIsDeclined) {
    // One diamond less than the first revive costs, so the button opens the offer instead of
    // reviving.
    GamedataUI::getInstance()->setDiamondNum(19);
    AccountLayer* t = talliedRun(400);
    frames(60);
    const float stopped = t->getBarValue();
    tapWidget("Button_Continue");
    ASSERT_NE(offerIn(t, AccountLayer::TagOffer), nullptr);
    EXPECT_EQ(offerIn(t, AccountLayer::TagOffer)->getKind(), 8);
    frames(60);
    EXPECT_EQ(t->getBarValue(), stopped);
    EXPECT_FALSE(panel()->isVisible());
    tapWidget("Button_NOchaozhi");
    // Together with the 60 frames before the offer this passes the bar's 240 frames, so the panel
    // shows that the bar has run on after the decline.
    frames(200);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 19);
}

TEST_F(AccountLayerTest, CloseEndsTheRunOnceAndOpensNoOffer) {
    GamedataUI* profile = GamedataUI::getInstance();
    AccountLayer* t = talliedRun(400);
    frames(60);
    tapWidget("Button_close");
    // The second tap has to fall flat: the run is counted as ended once after both.
    tapWidget("Button_close");
    EXPECT_TRUE(t->isClosing());
    EXPECT_EQ(profile->endedRunCount, 1);
    EXPECT_TRUE(profile->getisfail());
    frames(32);
    EXPECT_EQ(menusReturns, 0);
    // The bar would have run out meanwhile: no offer.
    frames(200);
    EXPECT_EQ(menusReturns, 1);
    EXPECT_FLOAT_EQ(lastFade, 2.5f);
    // By the time the menus are back the count has risen once more, from 1 to 2, and the revive
    // count stands at 0 again.
    EXPECT_EQ(profile->endedRunCount, 2);
    EXPECT_EQ(profile->getfuhuo(), 0);
}

} // namespace
