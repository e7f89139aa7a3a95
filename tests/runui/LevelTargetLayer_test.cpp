#include "runui/LevelTargetLayer.h"

#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

class LevelTargetLayerTest : public RunTest {};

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
    card->NextScene(2);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    EXPECT_FALSE(scene->getGamePause());
}

} // namespace
