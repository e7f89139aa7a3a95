/*
 * Checks the fail screen of adventure runs: what a revive costs, when it is free, and how the
 * countdown and a short balance lead to offers. Two separate counts in the profile decide the
 * outcome. FailNUM says how many free revives have been used, up to 2, and fuhuo grows with the
 * fail screens of the run and picks the price. Tests that want a priced screen therefore set
 * FailNUM to 2 before the death, and the bar runs on such a screen but stands still on a free one.
 */
#include "runui/FailLayer.h"

#include "tests/runui/DeathTestFixture.h"

#include <gtest/gtest.h>

namespace {

class FailLayerTest : public deathtest::DeathTest {
protected:
    // An adventure run on level 1 whose hero has died; its fail screen is open.
    FailLayer* failedRun() {
        adventureRun(1);
        dieAndWait();
        return failScreen();
    }

    static std::string label(engine::Node* parent, int tag, int inner) {
        engine::Node* holder = parent ? parent->getChildByTag(tag) : nullptr;
        auto* l = dynamic_cast<engine::ui::AtlasLabel*>(holder ? holder->getChildByTag(inner) : nullptr);
        return l ? l->getString() : "<none>";
    }
    static bool shown(const char* name) {
        engine::ui::Widget* w = widget(name, failScreen());
        return w && w->isVisible();
    }
};

TEST_F(FailLayerTest, PricesByTheRevivesOfTheRun) {
    struct Row {
        int fuhuo;
        int price;
    };
    // Values up to 1 cost 20, then 2 costs 40 and 3 costs 60, and from 4 on the price stays at 80.
    // Both death screens must follow the same table.
    const Row rows[] = {{-1, 20}, {0, 20}, {1, 20}, {2, 40}, {3, 60}, {4, 80}, {5, 80}, {40, 80}};
    for (const Row& row : rows) {
        GamedataUI::getInstance()->setfuhuo(row.fuhuo);
        EXPECT_EQ(FailLayer::eachFuhuocost(), row.price) << "fuhuo " << row.fuhuo;
        EXPECT_EQ(AccountLayer::eachFuhuocost(), row.price) << "fuhuo " << row.fuhuo;
    }
}

TEST_F(FailLayerTest, ANewProfileRevivesTwiceForFreeWithoutABar) {
    FailLayer* fail = failedRun();
    ASSERT_NE(fail, nullptr);
    // SetUp left this at 0, so the opening of the screen has already counted the death. That is
    // why the first price is the one for 1.
    EXPECT_EQ(GamedataUI::getInstance()->getfuhuo(), 1);
    EXPECT_TRUE(shown("Image_mianfeifuhuo"));
    for (const char* priced : {"Image_diamond", "AtlasLabel_Diamond", "Image_jixu", "Image_caokuang"}) {
        EXPECT_FALSE(shown(priced)) << priced;
    }
    EXPECT_EQ(label(fail->getRoot(), 7, 16), "20");
    EXPECT_EQ(label(fail->getRoot(), 9, 14), std::to_string(play()->getLevelDistance() - play()->getMapDistance()));
    // The free revive waits without limit.
    frames(600);
    // 600 frames are well over the 4 seconds of a priced bar, and the bar has not moved from its
    // full 100.
    EXPECT_EQ(fail->getBarValue(), 100);
    EXPECT_EQ(offerIn(fail, FailLayer::TagCountdownOffer), nullptr);

    tapWidget("Button_FailContinue");
    EXPECT_EQ(GamedataUI::getInstance()->FailNUM(), 1);
    EXPECT_EQ(deathScreen(), nullptr);
    EXPECT_EQ(GamedataUI::getInstance()->getfailnum(1), 1);
    EXPECT_FALSE(scene()->getGamePause());
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(200, 100));
    EXPECT_EQ(sprintSeconds(), 1);

    // The second death of the run: free again, priced 40 on its label.
    frames(5);
    dieAndWait();
    ASSERT_NE(failScreen(), nullptr);
    EXPECT_EQ(label(failScreen()->getRoot(), 7, 16), "40");
    tapWidget("Button_FailContinue");
    EXPECT_EQ(GamedataUI::getInstance()->FailNUM(), 2);
    // The label said 40 and the balance is 0, so the second revive went through without any
    // payment.
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 0);
    EXPECT_EQ(GamedataUI::getInstance()->getfailnum(1), 2);
}

TEST_F(FailLayerTest, PaidRevivesCostTheTableAndAnExactBalanceLeavesNothing) {
    GamedataUI* profile = GamedataUI::getInstance();
    // Marks both free revives as used, so the first death of this run is priced at once.
    profile->SetFailNUM(2);
    const int prices[] = {20, 40, 60, 80, 80};
    adventureRun(1);
    // All five deaths belong to one run, so the price climbs with the revive count from 1 to 5.
    // The balance is set to exactly the price each time, which also checks that an equal balance
    // is enough.
    for (int price : prices) {
        profile->setDiamondNum(price);
        dieAndWait();
        ASSERT_NE(failScreen(), nullptr);
        EXPECT_FALSE(shown("Image_mianfeifuhuo"));
        tapWidget("Button_FailContinue");
        EXPECT_EQ(profile->getDiamondNum(), 0) << price;
        EXPECT_EQ(deathScreen(), nullptr) << price;
        EXPECT_FALSE(scene()->getGamePause());
        frames(5);
    }
    EXPECT_EQ(profile->getfailnum(1), 5);
    // A paid revive leaves the count of free ones alone.
    EXPECT_EQ(profile->FailNUM(), 2);
}

TEST_F(FailLayerTest, TheCountdownOpensExactlyOneOfferAfterFourSeconds) {
    struct Row {
        int declinedBefore;
        bool online;
        int kind;
    };
    // The mark of level 1 is at index 0. The other kind, 13, needs both a declined offer before
    // and a connection; without the connection it falls back to 3.
    const Row rows[] = {{0, true, 3}, {1, true, 13}, {1, false, 3}};
    for (const Row& row : rows) {
        GamedataUI::getInstance()->SetFailNUM(2);
        GamedataUI::getInstance()->levelOfferShown[0] = row.declinedBefore;
        HTTPManager::getInstance()->online = row.online;
        FailLayer* fail = failedRun();
        ASSERT_NE(fail, nullptr);
        // With the frame already run this is the 240th, and the offer is still to come.
        frames(239);
        EXPECT_EQ(offerIn(fail, FailLayer::TagCountdownOffer), nullptr);
        frames(3);
        PackageLayer* offer = offerIn(fail, FailLayer::TagCountdownOffer);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getKind(), row.kind);
        // 200 lies outside the range of a running bar. It stays there for the next 300 frames, and
        // with it the countdown stays over and opens no second offer.
        EXPECT_EQ(fail->getBarValue(), 200);
        frames(300);
        EXPECT_EQ(fail->getBarValue(), 200);
        int offers = 0;
        for (engine::Node* child : fail->getChildren()) offers += dynamic_cast<PackageLayer*>(child) != nullptr;
        EXPECT_EQ(offers, 1);
    }
}

TEST_F(FailLayerTest, DecliningTheCountdownOfferEndsTheRun) {
    GamedataUI::getInstance()->SetFailNUM(2);
    failedRun();
    frames(242);
    ASSERT_NE(offerIn(failScreen(), FailLayer::TagCountdownOffer), nullptr);
    tapWidget("Button_NOchaozhi");
    frames(1);
    EXPECT_EQ(GamedataUI::getInstance()->levelOfferShown[0], 1);
    // The level's failure is counted on this way out too, and the revive count goes back to 0 for
    // the next run.
    EXPECT_EQ(GamedataUI::getInstance()->getfailnum(1), 1);
    EXPECT_EQ(GamedataUI::getInstance()->getfuhuo(), 0);
    EXPECT_EQ(menusReturns, 1);
    EXPECT_FLOAT_EQ(lastFade, 2.5f);
}

TEST_F(FailLayerTest, AShortBalanceFreezesTheBarAndOpensTheOfferAtOnce) {
    struct Row {
        int declinedBefore;
        bool online;
        int kind;
    };
    // The kinds follow the same rule as for the countdown, but with 6 and 16, and this offer has a
    // tag of its own.
    const Row rows[] = {{0, true, 6}, {1, true, 16}, {1, false, 6}};
    for (const Row& row : rows) {
        GamedataUI* profile = GamedataUI::getInstance();
        profile->SetFailNUM(2);
        profile->setDiamondNum(19);
        profile->levelOfferShown[0] = row.declinedBefore;
        HTTPManager::getInstance()->online = row.online;
        FailLayer* fail = failedRun();
        frames(60);
        const float stopped = fail->getBarValue();
        EXPECT_LT(stopped, 100);
        tapWidget("Button_FailContinue");
        // No frame runs between the tap and this lookup, so the offer has to be opened within the
        // tap itself.
        PackageLayer* offer = offerIn(fail, FailLayer::TagShortageOffer);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getKind(), row.kind);
        EXPECT_EQ(profile->getDiamondNum(), 19);
        frames(60);
        EXPECT_EQ(fail->getBarValue(), stopped);
        // Declined: the bar runs on from where it stood.
        tapWidget(row.kind == 6 ? "Button_NOchaozhi" : "Button_NOhaohua");
        frames(2);
        // A value below the frozen one shows that the bar continues and has not been filled up
        // again.
        EXPECT_LT(fail->getBarValue(), stopped);
        EXPECT_EQ(failScreen(), fail);
    }
}

TEST_F(FailLayerTest, TheTutorialNeverReadsTheBookkeepingOfLevelMinusOne) {
    GamedataUI::getInstance()->SetFailNUM(2);
    // Every level is marked as declined, and the fixture is online. A tutorial that took any
    // level's mark would get kind 13, so the expected 3 shows that the marks are not used for
    // level 0.
    std::fill(std::begin(GamedataUI::getInstance()->levelOfferShown), std::end(GamedataUI::getInstance()->levelOfferShown), 1);
    freshRun(0, Adventure);
    frames(5);
    dieAndWait();
    FailLayer* fail = failScreen();
    ASSERT_NE(fail, nullptr);
    frames(242);
    PackageLayer* offer = offerIn(fail, FailLayer::TagCountdownOffer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), 3);
}

} // namespace
