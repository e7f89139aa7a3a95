/*
 * Checks the offer that comes between a death and the death screen when the run carries a revive
 * item. An item counts if its slot is filled in Global and the profile still holds at least one of
 * it, so carry sets both sides before the run starts. From the offer the control goes one of three
 * ways: the sprint item sends the same hero on, the life item brings another hero, and a run-out
 * bar opens the death screen of the game mode.
 */
#include "runui/AfterDeathLayer.h"

#include "tests/runui/DeathTestFixture.h"

#include <gtest/gtest.h>

namespace {

class AfterDeathLayerTest : public deathtest::DeathTest {
protected:
    // A filled slot holds its own slot number and an empty one holds -1. The counts in the profile
    // are set separately, so a test can fill a slot with nothing left to spend.
    void carry(bool lifeRelay, int lifeCount, bool sprint, int sprintCount) {
        Global* global = Global::getInstance();
        global->propSlot[SlotLifeRelay] = lifeRelay ? SlotLifeRelay : -1;
        global->propSlot[SlotUltimateSprint] = sprint ? SlotUltimateSprint : -1;
        GamedataUI::getInstance()->setPropNum(PropLifeRelay, lifeCount);
        GamedataUI::getInstance()->setPropNum(PropUltimateSprint, sprintCount);
    }
    // Needs an open offer, since it goes straight through reviveOffer. An option that was never
    // built and one that is hidden both give false.
    static bool shown(int tag) {
        engine::Node* node = reviveOffer()->getRoot()->getChildByTag(tag);
        return node && node->isVisible();
    }
};

TEST_F(AfterDeathLayerTest, OffersOnlyWhatTheRunCarriesAndTheProfileHolds) {
    struct Row {
        bool life;
        int lifeCount;
        bool sprint;
        int sprintCount;
        bool offer;
        bool lifeShown;
        bool sprintShown;
    };
    // Both conditions must hold for an item. In the fourth row the life slot is filled but its
    // count is 0, so just the sprint shows; in the last row both counts are 1 but the slots are
    // empty, so the offer is skipped and the fail screen opens directly.
    const Row rows[] = {
        {true, 1, true, 1, true, true, true},     {true, 2, false, 5, true, true, false},
        {false, 3, true, 1, true, false, true},   {true, 0, true, 1, true, false, true},
        {true, 0, true, 0, false, false, false},  {false, 1, false, 1, false, false, false},
    };
    for (const Row& row : rows) {
        carry(row.life, row.lifeCount, row.sprint, row.sprintCount);
        adventureRun(1);
        dieAndWait();
        if (!row.offer) {
            EXPECT_EQ(reviveOffer(), nullptr);
            EXPECT_NE(failScreen(), nullptr);
            continue;
        }
        ASSERT_NE(reviveOffer(), nullptr);
        EXPECT_EQ(deathScreen(), nullptr);
        EXPECT_EQ(shown(AfterDeathLayer::TagLifeOption), row.lifeShown);
        EXPECT_EQ(shown(AfterDeathLayer::TagLifeIcon), row.lifeShown);
        EXPECT_EQ(shown(AfterDeathLayer::TagSprintOption), row.sprintShown);
        EXPECT_EQ(shown(AfterDeathLayer::TagSprintIcon), row.sprintShown);
    }
}

TEST_F(AfterDeathLayerTest, RunningOutOpensTheDeathScreenOfTheModeAndSpendsNothing) {
    for (GameMode mode : {Adventure, Match}) {
        carry(true, 1, false, 0);
        if (mode == Match) {
            matchRun();
            frames(5);
        } else {
            adventureRun(1);
        }
        dieAndWait();
        ASSERT_NE(reviveOffer(), nullptr);
        // It opened a frame ago and ran that frame.
        frames(238);
        EXPECT_NE(reviveOffer(), nullptr);
        EXPECT_EQ(deathScreen(), nullptr);
        // These two frames pass the 240th frame since the offer opened, where its 4 seconds are
        // over.
        frames(2);
        EXPECT_EQ(reviveOffer(), nullptr);
        ASSERT_NE(deathScreen(), nullptr);
        EXPECT_EQ(deathScreen()->getClassName(), mode == Match ? "AccountLayer" : "FailLayer");
        EXPECT_EQ(deathScreen()->getLocalZOrder(), 4);
        // Letting the time run out leaves both the count and the slot as they were, so the item
        // can still be offered later.
        EXPECT_EQ(GamedataUI::getInstance()->getPropNum(PropLifeRelay), 1);
        EXPECT_EQ(Global::getInstance()->propSlot[SlotLifeRelay], SlotLifeRelay);
    }
}

TEST_F(AfterDeathLayerTest, TheUltimateSprintSendsTheHeroOnAndLeavesTheLifeRelayForLater) {
    carry(true, 1, true, 1);
    adventureRun(1);
    play()->setPetDeadGameFly(120);
    dieAndWait();
    tapWidget("Button_Endchongci");
    EXPECT_EQ(reviveOffer(), nullptr);
    EXPECT_EQ(GamedataUI::getInstance()->getPropNum(PropUltimateSprint), 0);
    EXPECT_EQ(Global::getInstance()->propSlot[SlotUltimateSprint], -1);
    EXPECT_FALSE(scene()->getGamePause());
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(200, 100));
    EXPECT_TRUE(hero()->getDeadFly());
    ASSERT_TRUE(hero()->getHeroIsBuff(BuffSprint));
    EXPECT_EQ(hero()->getHeroBuff(BuffSprint)->getBuffDistance(), 200);
    // Seconds of -1 beside a distance of 200 mean that this sprint is measured by the way covered
    // and not by time.
    EXPECT_EQ(hero()->getHeroBuff(BuffSprint)->getBuffSeconds(), -1);

    frames(5);
    dieAndWait();
    ASSERT_NE(reviveOffer(), nullptr);
    // The used item is gone from its slot and from the profile, so the second death offers the
    // life item alone.
    EXPECT_TRUE(reviveOffer()->offersLifeRelay());
    EXPECT_FALSE(reviveOffer()->offersUltimateSprint());
}

TEST_F(AfterDeathLayerTest, TheLifeRelayBringsTheThirdCharacterWithItsOwnFreeRevive) {
    carry(true, 1, false, 0);
    adventureRun(1);
    Hero* before = hero();
    dieAndWait();
    tapWidget("Button_Life");
    // The tap is followed by one frame before the hero is looked up, and the old pointer is
    // compared but not followed, because the run now has a different hero object.
    frames(1);
    EXPECT_EQ(GamedataUI::getInstance()->getPropNum(PropLifeRelay), 0);
    EXPECT_EQ(Global::getInstance()->propSlot[SlotLifeRelay], -1);
    ASSERT_NE(hero(), nullptr);
    EXPECT_NE(hero(), before);
    EXPECT_EQ(Global::getInstance()->getHeroImageID(), HeroImage3);
    EXPECT_EQ(hero()->getAnimSetId(), 8);
    EXPECT_EQ(play()->getChildByTag(GameLayer::TagHero), hero());
    EXPECT_EQ(sprintSeconds(), 1);
    EXPECT_FALSE(scene()->getGamePause());

    // The next death: the third character's free revive, once.
    frames(5);
    // The full wait passes without a death screen and the run is not paused, so this revive
    // happens without asking the player.
    dieAndWait();
    EXPECT_EQ(scene()->getIsReliveHero3(), 1);
    EXPECT_EQ(deathScreen(), nullptr);
    EXPECT_FALSE(scene()->getGamePause());
    frames(5);
    // The free revive is used and the slots are empty, so the third death ends at the fail screen.
    dieAndWait();
    EXPECT_NE(failScreen(), nullptr);
}

} // namespace
