/*
 * Checks the card that shows an adventure run's mission before the run starts. The run stays
 * paused while the card is a child of the game scene, and both end together, either through
 * NextScene(2) or half a second after the first touch. The tests start a run through the shared
 * fixture, find the card by its tag and step frames to reach the exact moment. Cards for the other
 * mission types are built directly from the values in Global.
 */
#include "runui/LevelTargetLayer.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/UiHelper.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

class LevelTargetLayerTest : public RunTest {};

// The dimmer's z order of -1 puts it behind the card's other content, and the card itself lies at
// 3 in the scene. The pause flag is read before and after, since removing the card without
// releasing the run would leave the game frozen.
TEST_F(LevelTargetLayerTest, TheCardDimsTheScreenAndHoldsTheRunUntilItGoes) {
    GameScene* scene = startRun(1, Adventure);
    auto* card = dynamic_cast<LevelTargetLayer*>(scene->getChildByTag(GameScene::TagLevelTarget));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), 3);
    engine::Node* dimmer = card->getChildByTag(LevelTargetLayer::TagDimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 210);
    EXPECT_EQ(dimmer->getLocalZOrder(), -1);
    EXPECT_TRUE(scene->getGamePause());
    // Only kind 2 dismisses it.
    card->NextScene(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), card);
    // The card is destroyed or detached by this call, so the lookup by tag is repeated and the old
    // pointer is no longer used.
    card->NextScene(2);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    EXPECT_FALSE(scene->getGamePause());
}


// Builds one card per mission type and compares all eight pictures with it, so a picture left
// visible from another type fails as well as a missing one. The amount is 10 + type, which differs
// for each card: type 3 must show "13".
TEST_F(LevelTargetLayerTest, EachMissionTypeShowsExactlyItsPictureAndTheAmount) {
    startRun(1, Adventure);
    Global* global = Global::getInstance();
    // Global outlives the test, so the mission of the started run is kept here and put back at the
    // end.
    const MissionType saved = global->getTargetType();
    const int savedAmount = global->getMissionResultValue();
    for (int type = 0; type < 8; ++type) {
        global->setTargetType(static_cast<MissionType>(type));
        global->setMissionResultValue(10 + type);
        LevelTargetLayer* card = LevelTargetLayer::createLayer();
        ASSERT_NE(card, nullptr);
        engine::Node* panel = card->getLayoutRoot()->getChildByTag(LevelTargetLayer::TagPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getLocalZOrder(), 2);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(panel->getChildByName(LevelTargetLayer::kMissionImages[i])->isVisible(), i == type)
                << type << " " << i;
        }
        auto* amount = dynamic_cast<engine::ui::AtlasLabel*>(engine::ui::UiHelper::findWidgetByName(panel, "AtlasLabel_enemy"));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), std::to_string(10 + type));
        engine::Node* figure = card->getLayoutRoot()->getChildByTag(LevelTargetLayer::TagFigure);
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->getScale(), 0.75f);
        card->removeSelf();
    }
    global->setTargetType(saved);
    global->setMissionResultValue(savedAmount);
}

// Counts to the exact frame. The first tap starts a wait of 30 frames and the second comes at
// frame 15. At 15 + 14 = 29 the card is still there, and one more frame removes it. Had the second
// tap restarted the wait, the card would last until frame 45.
TEST_F(LevelTargetLayerTest, TouchesMoveTheCardUpAndTheRunStartsOnceHalfASecondAfterTheFirst) {
    GameScene* scene = startRun(1, Adventure);
    auto* card = dynamic_cast<LevelTargetLayer*>(scene->getChildByTag(GameScene::TagLevelTarget));
    ASSERT_NE(card, nullptr);
    engine::Node* root = card->getLayoutRoot();
    // The starting height is read before any touch, because both moves are measured together
    // against it.
    const float start = root->getPosition().y;
    tap();
    frames(15);
    tap();
    frames(14);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), card);
    EXPECT_TRUE(scene->getGamePause());
    // Both moves add up; the backdrop stays where it was.
    EXPECT_GT(root->getPosition().y, start + 600);
    EXPECT_EQ(card->getChildByTag(LevelTargetLayer::TagDimmer)->getOpacity(), 210);
    frames(1);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    EXPECT_FALSE(scene->getGamePause());
    // The second touch's way out went with the card.
    frames(30);
    EXPECT_FALSE(scene->getGamePause());
}

// Level 0 in Adventure and level 2 in Match stand for the two cases. An empty scene runs for a
// frame after each, so the old run is left before the next one starts.
TEST_F(LevelTargetLayerTest, NeitherTheTutorialNorACompetitionRunHasACard) {
    for (auto [level, mode] : {std::pair{0, Adventure}, std::pair{2, Match}}) {
        GameScene* scene = startRun(level, mode);
        EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr) << level;
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

} // namespace
