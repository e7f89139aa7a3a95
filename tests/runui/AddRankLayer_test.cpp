/*
 * Opens the rank-up dialog over the hub and follows it by frame counts, from the request for the
 * ranking to the moment it hands over to the ranking board. The dialog runs on a clock of 60
 * frames a second: the label appears at 2 seconds, counts from 2.1 seconds and the dialog leaves
 * at 4 seconds, or earlier at a touch. The number to count to is read from levelExceed in the
 * profile, so tests set it before opening the dialog and may raise it later.
 */
#include "runui/AddRankLayer.h"

#include "app/ResourceTables.h"
#include "engine/armature/Armature.h"
#include "tests/runui/HubTestFixture.h"

namespace {

class AddRankLayerTest : public hubtest::HubTest {
protected:
    AddRankLayer* openRankUp() {
        GamedataUI::getInstance()->setreturnformfailorwin(false);
        enterHub();
        hub()->removeChildByTag(ViewLevelMap, true);
        // The result is not used. The call stands before ShowView so that the requests of entering
        // the hub are dealt with before the dialog sends its own.
        sent("");
        static_cast<StartSceneNEW*>(hub())->ShowView(ViewAddRank);
        return rankUp();
    }
    static AddRankLayer* rankUp() { return dynamic_cast<AddRankLayer*>(hub()->getChildByTag(AddRankLayer::TagRankUp)); }
    static std::string count(AddRankLayer* r) {
        engine::Node* rise = r->getChildByTag(AddRankLayer::TagAnimation);
        auto* label = rise ? dynamic_cast<engine::ui::AtlasLabel*>(rise->getChildByTag(AddRankLayer::TagCount)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    static int rankings() {
        int n = 0;
        for (engine::Node* child : hub()->getChildren()) n += child->getTag() == ViewRankingFromMap ? 1 : 0;
        return n;
    }
};

TEST_F(AddRankLayerTest, BuildingAsksForTheRankingAndShowsTheAvatarOnBlack) {
    for (int avatar = 0; avatar < AvatarImageNum; ++avatar) {
        GamedataUI::getInstance()->setPhotoName(avatar);
        AddRankLayer* r = openRankUp();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(sent("/Mirvash/Story/RankReference?"), 1);
        EXPECT_EQ(r->getChildByTag(AddRankLayer::TagDimmer)->getOpacity(), 255);
        auto* rise = dynamic_cast<engine::Armature*>(r->getChildByTag(AddRankLayer::TagAnimation));
        ASSERT_NE(rise, nullptr);
        EXPECT_EQ(rise->getArmatureName(), "shangsheng");
        EXPECT_EQ(rise->getAnimation()->getCurrentMovementID(), "Animation1");
        EXPECT_EQ(rise->getBone("block")->getDisplayImage(), avatarImageNames[avatar]);
        EXPECT_EQ(rise->getPosition().x, 400);
        EXPECT_EQ(rise->getPosition().y, 240);
    }
}

TEST_F(AddRankLayerTest, TheCountShowsAtTwoSecondsAndClimbsOnePerFrameFromTwoPointOne) {
    GamedataUI::getInstance()->levelExceed = 3;
    AddRankLayer* r = openRankUp();
    ASSERT_NE(r, nullptr);
    // The label is due at frame 120: it is missing after 119 frames and shows 0 after 121.
    frames(119);
    EXPECT_EQ(count(r), "<none>");
    frames(2);
    EXPECT_EQ(count(r), "0");
    frames(5);  // 2.1 s
    EXPECT_EQ(count(r), "0");
    for (const char* shown : {"1", "2", "3", "3", "3"}) {
        frames(1);
        EXPECT_EQ(count(r), shown);
    }
    // A newer reply raises the target; the count goes on from where it is.
    GamedataUI::getInstance()->levelExceed = 5;
    frames(2);
    EXPECT_EQ(count(r), "5");
}

TEST_F(AddRankLayerTest, ALargeCountIsNotReachedBeforeTheDialogLeavesAtFourSeconds) {
    GamedataUI::getInstance()->levelExceed = 500;
    AddRankLayer* r = openRankUp();
    ASSERT_NE(r, nullptr);
    // Counting starts after frame 126, so at one per frame about 112 is reached here, far from
    // 500. The dialog itself is due to leave at frame 240.
    frames(238);
    ASSERT_EQ(rankUp(), r);
    const int shown = std::stoi(count(r));
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 120);
    frames(3);
    EXPECT_EQ(rankUp(), nullptr);
    EXPECT_EQ(rankings(), 1);
    // A long wait after the handover shows that no later timer opens a second board.
    frames(300);
    EXPECT_EQ(rankings(), 1);
}

TEST_F(AddRankLayerTest, ATouchInTheFirstTwoSecondsLeavesOnceBeforeTheLabelExists) {
    GamedataUI::getInstance()->levelExceed = 3;
    AddRankLayer* r = openRankUp();
    ASSERT_NE(r, nullptr);
    frames(30);
    EXPECT_EQ(count(r), "<none>");
    tap({400, 240});
    EXPECT_EQ(rankUp(), nullptr);
    EXPECT_EQ(rankings(), 1);
    // Neither a second touch nor the 4 s call opens another board.
    tap({400, 240});
    frames(240);
    EXPECT_EQ(rankings(), 1);
}

} // namespace
