#include "run/GameScene.h"

#include "app/AppDelegate.h"
#include "course/GameGround.h"
#include "course/GameProps.h"
#include "course/PropsSprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

constexpr const char* kPauseMusic = "sound pauseBackgroundMusic -";
constexpr const char* kResumeMusic = "sound resumeBackgroundMusic -";

int childrenWithTag(engine::Node* node, int tag) {
    int n = 0;
    for (engine::Node* child : node->getChildren()) n += child->getTag() == tag;
    return n;
}

double timeScale() { return engine::Director::instance().getScheduler().getTimeScale(); }

class GameSceneTest : public RunTest {};

TEST_F(GameSceneTest, ConstructionRegistersTheSceneAndTheRunAnimations) {
    GameScene* scene = enterRun(1, Adventure);
    EXPECT_EQ(Global::getInstance()->gameScene, scene);
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
    for (const char* file : {"c_manafei.ExportJson", "xiaozhi.ExportJson", "daihema.ExportJson", "daojishi.ExportJson",
                             "baozou.ExportJson", "baozouzhiyin.ExportJson"}) {
        EXPECT_TRUE(armatures.isFileRegistered(file)) << file;
    }
    ASSERT_NE(scene->getChildByTag(GameScene::TagPlaque), nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::TagSkipButton), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagSkipButton)->getContentSize(), engine::Size(800, 480));
}

TEST_F(GameSceneTest, ACancelledTouchOnTheSkipButtonDoesNotStartTheRun) {
    GameScene* scene = enterRun(1, Adventure);
    frames(1);
    touch(engine::TouchPhase::Began);
    touch(engine::TouchPhase::Cancelled);
    frames(1);
    EXPECT_FALSE(scene->isGameStarted());
    EXPECT_NE(scene->getChildByTag(GameScene::TagPlaque), nullptr);
}

TEST_F(GameSceneTest, SkippingStartsOnceAndThePlaqueCannotStartItAgain) {
    GameScene* scene = startRun(1, Adventure);
    EXPECT_TRUE(scene->isGameStarted());
    for (int tag : {GameScene::TagPlaque, GameScene::TagPlaqueFlyer, GameScene::TagPlaqueHero, GameScene::TagPlaqueMount,
                    GameScene::TagPlaquePet, GameScene::TagSkipButton}) {
        EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    }
    frames(300);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameLayer), 1);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameUi), 1);
}

TEST_F(GameSceneTest, ThePlaqueOpensTheFlyerAndItsCompletionStartsTheRun) {
    GameScene* scene = enterRun(1, Adventure);
    // "bg_open" is on frame 30 of the 3 s plaque; the flyer comes with it.
    frames(29);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPlaqueFlyer), nullptr);
    frames(1);
    ASSERT_NE(scene->getChildByTag(GameScene::TagPlaqueFlyer), nullptr);
    EXPECT_FLOAT_EQ(scene->getChildByTag(GameScene::TagPlaqueFlyer)->getScale(), 0.7f);
    // The flyer's 0.8 s crossing brings the hero group.
    frames(50);
    EXPECT_NE(scene->getChildByTag(GameScene::TagPlaqueHero), nullptr);
    EXPECT_NE(scene->getChildByTag(GameScene::TagPlaqueMount), nullptr);
    EXPECT_NE(scene->getChildByTag(GameScene::TagPlaquePet), nullptr);
    EXPECT_FALSE(scene->isGameStarted());
    frames(110);
    EXPECT_TRUE(scene->isGameStarted());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagSkipButton), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPlaqueHero), nullptr);
    // Later touches find no skip button.
    tap();
    frames(1);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameLayer), 1);
}

TEST_F(GameSceneTest, AnAdventureRunWaitsUnderItsCardUntilATouchAndHalfASecond) {
    GameScene* scene = startRun(1, Adventure);
    ASSERT_NE(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    EXPECT_TRUE(scene->getGamePause());
    frames(10);
    EXPECT_EQ(play()->getMapOffsetX(), 0);
    tap();
    frames(29);
    EXPECT_TRUE(scene->getGamePause());
    // More touches during the exit restart its move but cannot end it twice.
    tap();
    frames(1);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    frames(1);
    EXPECT_EQ(play()->getMapOffsetX(), 7);
    frames(40);
    EXPECT_EQ(play()->getMapOffsetX(), 7 * 41);
}

TEST_F(GameSceneTest, CompetitionAndTutorialRunsStartAtOnceWithoutCard) {
    struct Case {
        int level;
        GameMode mode;
        bool teach;
    };
    for (const Case c : {Case{2, Match, false}, Case{0, Adventure, true}}) {
        // A competition run with pet 9 would start with its sprint; the tutorial drops the pet.
        Global::getInstance()->petSlot[0] = c.teach ? Pet9 : -1;
        GameScene* scene = startRun(c.level, c.mode);
        EXPECT_EQ(scene->getTeachLv(), c.teach);
        EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
        EXPECT_EQ(scene->getChildByTag(GameScene::TagPetEffect), nullptr);
        EXPECT_FALSE(scene->getGamePause());
        frames(1);
        EXPECT_EQ(play()->getMapOffsetX(), 7);
        // The tutorial runs without pets, whatever the pre-run screen left.
        EXPECT_EQ(Global::getInstance()->petSlot[0], -1);
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

TEST_F(GameSceneTest, PetsSixAndNineShowTheCoinEffectThenTheirSprintBeforeTheRunStarts) {
    Global::getInstance()->petSlot[0] = Pet6;
    Global::getInstance()->petSlot[4] = Pet9;
    GameScene* scene = startRun(1, Adventure);
    dismissCard();
    auto* effect = dynamic_cast<engine::Armature*>(scene->getChildByTag(GameScene::TagPetEffect));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "dhm_bianjinbi");
    ASSERT_NE(scene->getChildByTag(GameScene::TagPetDimmer), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPetDimmer)->getOpacity(), 150);
    EXPECT_TRUE(scene->getGamePause());
    frames(62);
    effect = dynamic_cast<engine::Armature*>(scene->getChildByTag(GameScene::TagPetEffect));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "dkly_chongci");
    EXPECT_NE(scene->getChildByTag(GameScene::TagPetDimmer), nullptr);
    EXPECT_TRUE(scene->getGamePause());
    frames(62);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPetEffect), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPetDimmer), nullptr);
}

TEST_F(GameSceneTest, TheScenePauseLeavesTheSoundAndItsResumeResumesIt) {
    GameScene* scene = startRun(2, Match);
    frames(5);
    sounds();
    scene->setGameScenePause(true);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_TRUE(play()->getPause());
    EXPECT_EQ(count(sounds(), kPauseMusic), 0);
    const float offset = play()->getMapOffsetX();
    frames(10);
    EXPECT_EQ(play()->getMapOffsetX(), offset);
    // Pausing a paused run does nothing; resuming resumes the sound.
    scene->setGameScenePause(true);
    scene->setGameScenePause(false);
    EXPECT_EQ(count(sounds(), kResumeMusic), 1);
    frames(1);
    EXPECT_EQ(play()->getMapOffsetX(), offset + 7);
}

TEST_F(GameSceneTest, ThePlayersPauseStopsTheSoundAndResumesAfterTheCountdown) {
    GameScene* scene = startRun(2, Match);
    withoutHero();
    frames(5);
    sounds();
    // Resuming a running run does nothing: no countdown.
    scene->setGamePause(false);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    scene->setGamePause(true);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_EQ(count(sounds(), kPauseMusic), 1);
    const float offset = play()->getMapOffsetX();
    scene->setGamePause(false);
    ASSERT_NE(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::TagCountdownDimmer), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdownDimmer)->getOpacity(), 150);
    frames(100);
    // A second resume during the countdown starts no second one.
    scene->setGamePause(false);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagCountdown), 1);
    frames(109);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_EQ(play()->getMapOffsetX(), offset);
    frames(1);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdownDimmer), nullptr);
    EXPECT_EQ(count(sounds(), kResumeMusic), 1);
    frames(1);
    EXPECT_EQ(play()->getMapOffsetX(), offset + 7);
    frames(300);
    EXPECT_FALSE(scene->getGamePause());
}

TEST_F(GameSceneTest, SlowMotionLastsAFifthOfASecondOfScaledTime) {
    GameScene* scene = startRun(2, Match);
    frames(1);
    scene->gameReduceSpeed();
    EXPECT_DOUBLE_EQ(timeScale(), 0.2);
    EXPECT_FLOAT_EQ(play()->getGameLayerDelta(), 0.0032f);
    EXPECT_EQ(play()->getMapDrivingForce(), -1);
    const float offset = play()->getMapOffsetX();
    // 0.2 s at a time scale of 0.2: 60 frames of 1/60 s.
    frames(59);
    EXPECT_DOUBLE_EQ(timeScale(), 0.2);
    EXPECT_EQ(play()->getMapOffsetX(), offset + 59);
    frames(1);
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    EXPECT_FLOAT_EQ(play()->getGameLayerDelta(), 0.016f);
    EXPECT_EQ(play()->getMapDrivingForce(), -7);
}

TEST_F(GameSceneTest, GoingToTheBackgroundPausesTheRunAsThePlayerWould) {
    GameScene* scene = startRun(2, Match);
    frames(3);
    sounds();
    AppDelegate app;
    app.applicationDidEnterBackground();
    engine::Director::instance().startAnimation();
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_TRUE(play()->getPause());
    EXPECT_GE(count(sounds(), kPauseMusic), 1);
}

TEST_F(GameSceneTest, LeavingARunLeavesNoRegistryNoTimeScaleAndNoTimersBehind) {
    GameScene* scene = startRun(2, Match);
    frames(3);
    scene->gameReduceSpeed();
    scene->setGamePause(true);
    scene->setGamePause(false);
    engine::Director::instance().replaceScene(engine::Scene::create());
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    // Whatever was left scheduled on the run's objects would fire on freed
    // nodes here, which the sanitizer reports.
    frames(400);
    Global* global = Global::getInstance();
    EXPECT_EQ(global->gameScene, nullptr);
    EXPECT_EQ(global->gameLayer, nullptr);
    EXPECT_EQ(global->gameUiLayer, nullptr);
    EXPECT_EQ(global->gameGround, nullptr);
    EXPECT_EQ(global->pets.size(), 0u);
    EXPECT_DOUBLE_EQ(timeScale(), 1.0);
    EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileRegistered("baozou.ExportJson"));
}

TEST_F(GameSceneTest, AHundredRunsStartedAndLeftLeaveNothingBehind) {
    const size_t armatures = engine::Armature::liveCount();
    for (int i = 0; i < 100; ++i) {
        // Under the card, running, and in its intro: each way of leaving.
        const int phase = i % 3;
        GameScene* scene = enterRun(i % 2 ? 2 : 1, i % 2 ? Match : Adventure);
        frames(1);
        if (phase > 0) tap();
        if (phase > 1) dismissCard();
        frames(5);
        if (phase > 1) scene->setGamePause(true);
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
    EXPECT_EQ(engine::Armature::liveCount(), armatures);
    EXPECT_EQ(Global::getInstance()->gameScene, nullptr);
    EXPECT_EQ(Global::getInstance()->gameLayer, nullptr);
}

// A run that replaces another directly keeps the animations it registered:
// the scene it replaces is destroyed after the new one is built.
TEST_F(GameSceneTest, ARunReplacingARunKeepsItsAnimations) {
    enterRun(1, Adventure);
    frames(1);
    enterRun(2, Match);
    frames(2);
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
    EXPECT_TRUE(armatures.isFileRegistered("xiaozhi.ExportJson"));
    EXPECT_TRUE(armatures.isFileRegistered("daojishi.ExportJson"));
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_FALSE(armatures.isFileRegistered("daojishi.ExportJson"));
}

TEST_F(GameSceneTest, ALevelWithoutRowEndsBackToTheMenusWithoutResults) {
    engine::LogCapture log;
    Global::getInstance()->setResultScore(77);
    GameScene* scene = startRun(99, Adventure);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagGameUi), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagLevelTarget), nullptr);
    EXPECT_EQ(menusReturns, 0);
    frames(1);
    EXPECT_EQ(menusReturns, 1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"GameScene: no level row for level 99; back to the menus without results"});
    EXPECT_TRUE(GamedataUI::getInstance()->quitFromPause);
    EXPECT_EQ(Global::getInstance()->getResultScore(), 0);
    frames(5);
    EXPECT_EQ(menusReturns, 1);
    EXPECT_EQ(Global::getInstance()->gameScene, nullptr);
}

TEST_F(GameSceneTest, DyingStopsTheRunWhereItStands) {
    GameScene* scene = startRun(2, Match);
    frames(10);
    sounds();
    scene->gameFail();
    EXPECT_EQ(play()->getMapDrivingForce(), 0);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_FALSE(GamedataUI::getInstance()->getreturnformfailorwin());
    const std::vector<std::string> calls = sounds();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& s) { return s.rfind("sound playEffect in_roledie.ogg", 0) == 0; }));
}

TEST_F(GameSceneTest, DyingLetsThreeItemsRainOnThePausedRun) {
    GameScene* scene = startRun(2, Match);
    frames(10);
    GameProps* props = Global::getInstance()->gameProps;
    ASSERT_NE(props, nullptr);
    const size_t before = props->getProps().size();
    scene->gameFail();
    frames(29);
    EXPECT_EQ(props->getProps().size(), before);
    frames(1);
    ASSERT_EQ(props->getProps().size(), before + 1);
    EXPECT_TRUE(props->getProps().back()->getGameOver());
    frames(120);
    EXPECT_EQ(props->getProps().size(), before + 3);
}

} // namespace
