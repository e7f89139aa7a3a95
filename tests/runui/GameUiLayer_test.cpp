#include "runui/GameUiLayer.h"

#include "engine/scene/Scheduler.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

class GameUiLayerTest : public RunTest {};

TEST_F(GameUiLayerTest, TheHudRegistersAndItsPauseCallsHoldItsUpdate) {
    GameScene* scene = startRun(2, Match);
    auto* hud = dynamic_cast<GameUiLayer*>(scene->getChildByTag(GameScene::TagGameUi));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 2);
    EXPECT_EQ(Global::getInstance()->gameUiLayer, hud);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    EXPECT_TRUE(scheduler.isUpdateScheduled(hud));
    scene->setGameScenePause(true);
    EXPECT_FALSE(scheduler.isUpdateScheduled(hud));
    scene->setGameScenePause(false);
    EXPECT_TRUE(scheduler.isUpdateScheduled(hud));
    scene->setGamePause(true);
    EXPECT_FALSE(scheduler.isUpdateScheduled(hud));
}

TEST_F(GameUiLayerTest, TheTutorialHudKeepsItsAnimationsThroughTheScenePause) {
    GameScene* scene = startRun(0, Adventure);
    auto* hud = dynamic_cast<GameUiLayer*>(scene->getChildByTag(GameScene::TagGameUi));
    ASSERT_NE(hud, nullptr);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    scene->setGameScenePause(true);
    EXPECT_TRUE(scheduler.isUpdateScheduled(hud));
}

TEST_F(GameUiLayerTest, LeavingTheBonusStageClearsItBehindTheFade) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    layer->setRewardLevel(true);
    frames(10);
    layer->loadOutRewardLevel();
    ASSERT_NE(layer->getChildByTag(GameLayer::TagRewardFade), nullptr);
    EXPECT_TRUE(layer->getRewardLevel());
    // Fade in 0.2 s, then out of the stage: the bonus distance counts again from 0.
    frames(11);
    EXPECT_TRUE(layer->getRewardLevel());
    frames(1);
    EXPECT_FALSE(layer->getRewardLevel());
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 0);
    frames(1);
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 7);
}

} // namespace
