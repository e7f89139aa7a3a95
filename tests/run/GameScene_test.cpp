/*
 * Drives whole runs of the game scene frame by frame, from the opening plaque through pauses,
 * death, revival and clear to the way back to the menus, and checks what each step leaves behind.
 * The tests start a run through the fixture's helpers, step it with frames() at 60 frames to the
 * second, and read the result from the scene's tagged children, the recorded sound calls and the
 * map offset. Global, GamedataUI, the director's scheduler and the scene's replaceable screen and
 * death hooks are shared state, so the tests set the values they depend on before the run reads
 * them. The later fixtures put named nodes in place of the death screens and show the tutorial
 * steps one at a time.
 */
#include "run/GameScene.h"

#include "app/AppDelegate.h"
#include "course/GameGround.h"
#include "course/GameProps.h"
#include "course/PropsSprite.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UiHelper.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "tests/run/RunTestFixture.h"

namespace {

using runtest::RunTest;

// The sound tests match these whole strings, trailing dash included, against the recorded calls,
// so a change in how the sound calls are recorded has to be repeated here.
constexpr const char* kPauseMusic = "sound pauseBackgroundMusic -";
constexpr const char* kResumeMusic = "sound resumeBackgroundMusic -";

// getChildByTag yields one node at most and cannot tell one from two, so the tests against double
// starts count instead. Each comparison adds 0 or 1; only direct children are looked at.
int childrenWithTag(engine::Node* node, int tag) {
    int n = 0;
    for (engine::Node* child : node->getChildren()) n += child->getTag() == tag;
    return n;
}

// The scale belongs to the director's one scheduler, not to the scene, so a value left behind by
// one run would slow whatever comes after it.
double timeScale() { return engine::Director::instance().getScheduler().getTimeScale(); }

class GameSceneTest : public RunTest {};

// The animation files have to be registered as soon as the scene is built, before any frame has
// passed. The skip button measures 800 by 480, the same as the tutorial's dimmer, so it takes a
// touch anywhere on that area and not just on a small picture.
TEST_F(GameSceneTest, ConstructionRegistersTheSceneAndTheRunAnimations) {
    GameScene* scene = enterRun(1, Adventure);
    EXPECT_EQ(Global::getInstance()->gameScene, scene);
    engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
    for (const char* file : {"c_manafei.ExportJson", "xiaozhi.ExportJson", "daihema.ExportJson", "daojishi.ExportJson",
                             "baozou.ExportJson", "baozouzhiyin.ExportJson"}) {
        EXPECT_TRUE(armatures.isFileRegistered(file)) << file;
    }
    // ASSERT rather than EXPECT, here and below, wherever a following line uses the pointer: a
    // missing node then ends the test instead of crashing the whole program.
    ASSERT_NE(scene->getChildByTag(GameScene::TagPlaque), nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::TagSkipButton), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagSkipButton)->getContentSize(), engine::Size(800, 480));
}

// The skip has to hang on a completed touch. A touch that begins and is then cancelled leaves the
// plaque in place and the run not started.
TEST_F(GameSceneTest, ACancelledTouchOnTheSkipButtonDoesNotStartTheRun) {
    GameScene* scene = enterRun(1, Adventure);
    frames(1);
    touch(engine::TouchPhase::Began);
    touch(engine::TouchPhase::Cancelled);
    frames(1);
    EXPECT_FALSE(scene->isGameStarted());
    EXPECT_NE(scene->getChildByTag(GameScene::TagPlaque), nullptr);
}

// The plaque's own end is a second way to start a run, so a skip must disable it.
TEST_F(GameSceneTest, SkippingStartsOnceAndThePlaqueCannotStartItAgain) {
    GameScene* scene = startRun(1, Adventure);
    EXPECT_TRUE(scene->isGameStarted());
    for (int tag : {GameScene::TagPlaque, GameScene::TagPlaqueFlyer, GameScene::TagPlaqueHero, GameScene::TagPlaqueMount,
                    GameScene::TagPlaquePet, GameScene::TagSkipButton}) {
        EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    }
    // 300 frames are 5 s, longer than the 3 s plaque. If its end were still pending after the
    // skip, it would fire in this stretch and add a second game layer and a second HUD.
    frames(300);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameLayer), 1);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameUi), 1);
}

// The untouched intro is a chain: the plaque's frame event brings the flyer, the end of the
// flyer's crossing brings the hero group, and the run starts by itself at the end.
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
    // 29 + 1 + 50 frames have passed so far, 80 in all, and the run has not started. Another 110
    // make 190, or about 3.17 s, just past the plaque's 3 s.
    frames(110);
    EXPECT_TRUE(scene->isGameStarted());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagSkipButton), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagPlaqueHero), nullptr);
    // Later touches find no skip button.
    tap();
    frames(1);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagGameLayer), 1);
}

// The game layer already exists under the card but is paused, which is why the map offset stays at
// 0 for as long as nobody touches. The exit takes 30 frames: still paused after 29, running after
// one more.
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
    // The frame that ends the pause does not move the map; the next one does, by 7. With the 40
    // frames after it that makes 41 moving frames, or 287.
    frames(1);
    EXPECT_EQ(play()->getMapOffsetX(), 7);
    frames(40);
    EXPECT_EQ(play()->getMapOffsetX(), 7 * 41);
}

// Level 0 in Adventure mode is the tutorial. It shares the quick start with competition runs,
// though an ordinary adventure level waits under its card.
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
        // Each case ends in an empty scene and one frame, so the next one does not start on top of
        // the run before it.
        engine::Director::instance().replaceScene(engine::Scene::create());
        frames(1);
    }
}

// Slots 0 and 4 are the ones filled, so the pets have to be found wherever they sit. The two
// effects play one after the other, and the run stays paused under the dimmer through both.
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
    // The effect is looked up again by its tag, since the second animation may play on another
    // node than the first and the old pointer could then be stale.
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

// There are two kinds of pause. This one holds the run without touching the music and lifts at
// once; the player's pause, tested next, stops the music and lifts after a countdown.
TEST_F(GameSceneTest, TheScenePauseLeavesTheSoundAndItsResumeResumesIt) {
    GameScene* scene = startRun(2, Match);
    frames(5);
    // The result is dropped on purpose: the call empties the record, so the counts below cover
    // only what happens from here on.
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
    // The resume call is recorded even though this kind of pause never stopped the music. The
    // repeated pause above does not stack, so a single resume is enough.
    scene->setGameScenePause(false);
    EXPECT_EQ(count(sounds(), kResumeMusic), 1);
    frames(1);
    EXPECT_EQ(play()->getMapOffsetX(), offset + 7);
}

// The player's resume only starts the countdown. The run stays paused and the map stands still
// until it ends, and the music comes back with the run, not with the button.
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
    // 100 + 109 frames leave the run paused and the 210th frees it, so the countdown lasts 3.5 s.
    // The second resume request at frame 100 neither adds a countdown nor begins the time again.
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
    // 300 more frames are longer than a whole countdown, so a leftover second one would show
    // itself here.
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
    // Starts the director's animation again after the background call, so that this state does not
    // carry over into later tests.
    engine::Director::instance().startAnimation();
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_TRUE(play()->getPause());
    // At least one, not exactly one: the check accepts further pause calls from the way into the
    // background.
    EXPECT_GE(count(sounds(), kPauseMusic), 1);
}

// The run is left at its worst moment, with slow motion and a resume countdown both pending.
TEST_F(GameSceneTest, LeavingARunLeavesNoRegistryNoTimeScaleAndNoTimersBehind) {
    GameScene* scene = startRun(2, Match);
    frames(3);
    scene->gameReduceSpeed();
    scene->setGamePause(true);
    scene->setGamePause(false);
    engine::Director::instance().replaceScene(engine::Scene::create());
    // The scale must be back before the next frame, since the scene that follows would otherwise
    // begin in slow motion. It is checked again after the 400 frames, in case a late timer changes
    // it.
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

// Mode goes by i % 2 and phase by i % 3, so six rounds in a row cover each mode with each phase.
// The live armature count is taken before the first run and must be the same after the last.
TEST_F(GameSceneTest, AHundredRunsStartedAndLeftLeaveNothingBehind) {
    const size_t armatures = engine::Armature::liveCount();
    for (int i = 0; i < 100; ++i) {
        // Under the card, running, and in its intro: each way of leaving.
        const int phase = i % 3;
        GameScene* scene = enterRun(i % 2 ? 2 : 1, i % 2 ? Match : Adventure);
        frames(1);
        if (phase > 0) tap();
        // Phase 0 is left during the intro, phase 1 after the skip and phase 2 paused by the
        // player. A competition run has no card, so its phase 1 is already running.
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
    // Both runs need the same files. The leaving of the first must not take away what the second
    // has registered, while leaving the second for an empty scene must.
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

// With no row for the level the scene comes up without HUD and card and waits one frame before it
// goes back. It goes back once, however many frames follow.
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
    // The 77 set above stands for the score of an earlier run, which must not turn up as the
    // result of a run that never took place.
    EXPECT_EQ(Global::getInstance()->getResultScore(), 0);
    frames(5);
    EXPECT_EQ(menusReturns, 1);
    EXPECT_EQ(Global::getInstance()->gameScene, nullptr);
}

// The flag read by getreturnformfailorwin is false after a death; the clear test further down
// expects true after a win.
TEST_F(GameSceneTest, DyingStopsTheRunWhereItStands) {
    GameScene* scene = startRun(2, Match);
    frames(10);
    sounds();
    scene->gameFail();
    EXPECT_EQ(play()->getMapDrivingForce(), 0);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_FALSE(GamedataUI::getInstance()->getreturnformfailorwin());
    const std::vector<std::string> calls = sounds();
    // rfind with position 0 matches only at the start of the string. The effect's name is checked
    // this way and the playback values after it are left open.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& s) { return s.rfind("sound playEffect in_roledie.ogg", 0) == 0; }));
}

// The items are added while the run is paused, so their timing cannot depend on the paused game
// layer. The first comes with the 30th frame, half a second after the death, and by frame 150
// there are exactly three.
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

// A run whose death screens are plain named nodes: the decision, the
// revives and the way out, apart from the screens themselves.
class GameSceneDeathTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // Starts from a copy of the screens in use and replaces only the members below, so the HUD
        // and the rest stay as the base fixture set them. For that the base SetUp has to run
        // first.
        GameScene::RunScreens screens = GameScene::getRunScreens();
        screens.createReviveOffer = [this] { return screen("offer"); };
        screens.createFailScreen = [this] { return screen("fail"); };
        screens.createTally = [this] { return screen("tally"); };
        screens.postMatchScore = [this] { ++scorePosts; };
        // The two return hooks only count. They do not change the scene, so a test can still look
        // at the run after it has ended, and has to replace the scene itself if it wants another.
        screens.returnToMenus = [this](float fade) {
            ++menusReturns;
            fades.push_back(fade);
        };
        screens.returnToHub = [this] { ++hubReturns; };
        GameScene::setRunScreens(screens);
        GameScene::setDeathObjects({});
        Global* global = Global::getInstance();
        global->setHeroImageID(HeroImage1);
        global->setResultScore(0);
        GamedataUI* profile = GamedataUI::getInstance();
        // Profile and Global outlive a test. Each value a test here compares or lets the scene
        // decide on starts from a known state.
        profile->endedRunCount = 0;
        profile->showTeachFinish = false;
        profile->firstTitleOfLaunch = true;
        profile->setMatchScore(0);
    }
    void TearDown() override {
        // The pet test's hooks hold references to locals of its body, which are gone by the time
        // TearDown runs. They have to be dropped before the base fixture takes the run down.
        GameScene::setDeathObjects({});
        Global::getInstance()->setHeroImageID(HeroImage1);
        RunTest::TearDown();
    }

    // Notes the request before it can fail, so a test sees which screen was asked for even when
    // noScreens makes the hook return null. The name on the node lets screenName() tell which
    // screen sits under a tag.
    engine::Node* screen(const char* name) {
        created.push_back(name);
        if (noScreens) return nullptr;
        engine::Node* node = engine::Node::create();
        node->setName(name);
        return node;
    }

    static GameScene* scene() { return Global::getInstance()->gameScene; }
    static Hero* hero() { return Global::getInstance()->hero; }
    static std::string screenName(int tag) {
        engine::Node* node = scene()->getChildByTag(tag);
        return node ? node->getName() : "";
    }
    // Gives -1 both when there is no hero and when the sprint is not active, so an expected value
    // of 1 also proves that the buff is there.
    static int sprintSeconds() {
        Hero* h = hero();
        return h && h->getHeroIsBuff(BuffSprint) ? h->getHeroBuff(BuffSprint)->getBuffSeconds() : -1;
    }
    // An adventure run of level 1, released from its card, or a competition run.
    GameScene* running(GameMode mode) {
        GameScene* s = startRun(mode == Match ? 2 : 1, mode);
        if (mode == Adventure) dismissCard();
        frames(5);
        return s;
    }

    std::vector<std::string> created;
    std::vector<float> fades;
    int scorePosts = 0;
    int hubReturns = 0;
    bool noScreens = false;
};

// A revive item held for the run turns the end screen into an offer. Without one the mode decides:
// the fail screen in Adventure, the tally in a competition.
TEST_F(GameSceneDeathTest, TheDecisionComesThreeSixSecondsAfterTheDeath) {
    struct Row {
        GameMode mode;
        int lifeRelays;
        int sprints;
        int tag;
        const char* screen;
    };
    const Row rows[] = {
        {Adventure, 0, 0, GameScene::TagFailView, "fail"},  {Match, 0, 0, GameScene::TagFailView, "tally"},
        {Adventure, 1, 0, GameScene::TagAfterDeath, "offer"}, {Match, 0, 1, GameScene::TagAfterDeath, "offer"},
    };
    for (const Row& row : rows) {
        Global* global = Global::getInstance();
        // An item counts as carried when its slot holds its own index, and as absent at -1. Slot
        // and stock are both written in each row, so no row inherits an item from the one before.
        global->propSlot[SlotLifeRelay] = row.lifeRelays ? SlotLifeRelay : -1;
        global->propSlot[SlotUltimateSprint] = row.sprints ? SlotUltimateSprint : -1;
        GamedataUI::getInstance()->setPropNum(PropLifeRelay, row.lifeRelays);
        GamedataUI::getInstance()->setPropNum(PropUltimateSprint, row.sprints);
        created.clear();
        running(row.mode)->gameFail();
        EXPECT_EQ(scene()->getDeathState(), GameScene::DeathState::Dying);
        // 215 frames bring nothing and the 216th brings the screen: 3.6 s at 60 frames to the
        // second.
        frames(215);
        EXPECT_TRUE(created.empty());
        frames(1);
        EXPECT_EQ(created, std::vector<std::string>{row.screen});
        EXPECT_EQ(screenName(row.tag), row.screen);
        // The offer has a tag of its own but is drawn at the same height as the fail screen.
        EXPECT_EQ(scene()->getChildByTag(row.tag)->getLocalZOrder(), GameScene::TagFailView);
        EXPECT_EQ(scene()->getDeathState(), GameScene::DeathState::Offered);
        EXPECT_TRUE(scene()->getGamePause());
        frames(300);
        EXPECT_EQ(created.size(), 1u);
    }
}

// Neither a second death nor either kind of resume gets a dying run going again. 100 + 120 frames
// reach past the decision at 216, so a death counted twice would show as a second "fail" in the
// list.
TEST_F(GameSceneDeathTest, ADyingRunIsNotResumedAndDiesOnce) {
    GameScene* s = running(Adventure);
    s->gameFail();
    s->gameFail();
    s->setGameScenePause(false);
    s->setGamePause(false);
    frames(100);
    EXPECT_TRUE(s->getGamePause());
    EXPECT_EQ(play()->getMapDrivingForce(), 0);
    frames(120);
    EXPECT_EQ(created, std::vector<std::string>{"fail"});
    // A late call of the decision (the coin shower's own) changes nothing.
    s->gameFailShowView();
    EXPECT_EQ(created.size(), 1u);
}

// The state is made worse by hand with setDeadFly, so the test can see that the revival clears it.
// The hero is moved to a fixed place and given a 1 s sprint, and the map drives again within two
// frames.
TEST_F(GameSceneDeathTest, RevivingInPlaceSprintsTheHeroOnFromTwoHundredOneHundred) {
    GameScene* s = running(Adventure);
    s->gameFail();
    frames(216);
    hero()->setDeadFly(true);
    s->reliveContinueGame();
    EXPECT_FALSE(s->getGamePause());
    EXPECT_EQ(s->getDeathState(), GameScene::DeathState::Alive);
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(200, 100));
    EXPECT_FALSE(hero()->getDeadFly());
    EXPECT_EQ(sprintSeconds(), 1);
    frames(2);
    EXPECT_LT(play()->getMapDrivingForce(), 0);
}

// The revival takes the place of the decision: it comes at the same 216 frames, and no screen is
// asked for. The scene counts it, so the second death of the same run gets the fail screen.
TEST_F(GameSceneDeathTest, TheThirdCharacterRevivesOncePerRun) {
    Global::getInstance()->setHeroImageID(HeroImage3);
    GameScene* s = running(Adventure);
    s->gameFail();
    EXPECT_TRUE(s->getGamePause());
    frames(216);
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(s->getIsReliveHero3(), 1);
    EXPECT_FALSE(s->getGamePause());
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(200, 100));
    EXPECT_EQ(sprintSeconds(), 1);
    frames(5);
    s->gameFail();
    frames(216);
    EXPECT_EQ(created, std::vector<std::string>{"fail"});
}

// Once the map has ended, a death normally changes nothing: no pause, no Dying state, no screen.
TEST_F(GameSceneDeathTest, ADeathAfterTheMapEndedLetsTheClearGoOnButTheThirdCharacterStillRevives) {
    GameScene* s = running(Adventure);
    play()->setMapEnd(true);
    s->gameFail();
    EXPECT_FALSE(s->getGamePause());
    EXPECT_EQ(s->getDeathState(), GameScene::DeathState::Alive);
    frames(30);
    EXPECT_TRUE(created.empty());

    // The character is changed in the middle of the run, so gameFail has to read it at the moment
    // of death. This one dies and revives even after the end of the map.
    Global::getInstance()->setHeroImageID(HeroImage3);
    s->gameFail();
    EXPECT_EQ(s->getDeathState(), GameScene::DeathState::Dying);
    frames(216);
    EXPECT_EQ(s->getIsReliveHero3(), 1);
}

// The order is flight to the centre, rescue effect, then revival in place of the decision. The
// rescue lengthens the wait from 216 to about 264 frames.
TEST_F(GameSceneDeathTest, PetFiveRescuesOnceAndTheDecisionComesAfterFourFourSeconds) {
    GameScene* s = running(Adventure);
    // The reference held here keeps the pet alive after dropRescuePet has taken it out of the
    // layer, so the visibility check and the later findRescuePet calls still have a valid node.
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    pet->setPosition(300, 150);
    play()->addChild(pet.get(), GameLayer::TagPet, GameLayer::TagPet);
    int drops = 0;
    GameScene::DeathObjects objects;
    // The pet counts as present only while it has a parent. Dropping it therefore makes the next
    // search return null, which is how the rescue is used up.
    objects.findRescuePet = [&pet]() -> engine::Node* { return pet && pet->getParent() ? pet.get() : nullptr; };
    objects.dropRescuePet = [&drops](engine::Node* p) {
        ++drops;
        p->removeFromParent();
    };
    GameScene::setDeathObjects(objects);

    sounds();
    s->gameFail();
    EXPECT_TRUE(s->getGamePause());
    EXPECT_FALSE(pet->isVisible());
    ASSERT_NE(play()->getChildByTag(GameScene::TagRescueFlight), nullptr);
    EXPECT_EQ(play()->getChildByTag(GameScene::TagRescueFlight)->getPosition(), engine::Vec2(300, 150));
    ASSERT_NE(play()->getChildByTag(GameScene::TagRescueDimmer), nullptr);
    EXPECT_EQ(count(sounds(), "sound playEffect in_tisi.mp3 loop=0 pitch=1 pan=0 gain=1"), 1);
    frames(30);
    EXPECT_EQ(play()->getChildByTag(GameScene::TagRescueDimmer)->getOpacity(), 155);
    frames(20);
    // The flight has reached the centre and the rescue effect has taken over.
    EXPECT_EQ(play()->getChildByTag(GameScene::TagRescueFlight), nullptr);
    ASSERT_NE(play()->getChildByTag(GameScene::TagRescueEffect), nullptr);
    EXPECT_EQ(s->getDeathState(), GameScene::DeathState::Dying);
    // 30 + 20 + 212 frames make 262, just short of 4.4 s, and nothing has been dropped yet. Four
    // more make 266, just past it.
    frames(212);
    EXPECT_TRUE(s->getGamePause());
    EXPECT_EQ(drops, 0);
    frames(4);
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(s->getGamePause());
    EXPECT_EQ(sprintSeconds(), 1);
    // The effect is hidden when the hero revives but remains a child of the layer, so its presence
    // alone does not mean that a rescue is going on.
    EXPECT_FALSE(play()->getChildByTag(GameScene::TagRescueEffect)->isVisible());

    // The pet is gone: the next death has no rescue.
    frames(5);
    s->gameFail();
    frames(216);
    EXPECT_EQ(created, std::vector<std::string>{"fail"});
}

// posts is a running total. With a best of 100, a score of 100 does not count as better, 101 posts
// once, 50 adds nothing and 300 makes two.
TEST_F(GameSceneDeathTest, EveryCompetitionDeathPostsAScoreThatBeatsTheBest) {
    GamedataUI::getInstance()->setMatchScore(100);
    GameScene* s = running(Match);
    struct Row {
        int score;
        int posts;
    };
    const Row rows[] = {{100, 0}, {101, 1}, {50, 1}, {300, 2}};
    for (const Row& row : rows) {
        Global::getInstance()->setResultScore(row.score);
        s->gameFail();
        // Checked straight after gameFail: the score is posted at the death itself and does not
        // wait for the decision. The revival below makes the next death in the same run possible.
        EXPECT_EQ(scorePosts, row.posts) << row.score;
        frames(216);
        s->reliveContinueGame();
        frames(3);
    }
}

TEST_F(GameSceneDeathTest, TheMagnetEndsAtTheDeath) {
    GameScene* s = running(Adventure);
    hero()->addHeroBuff(BuffMagnet, -1, 10);
    // Without this check the test would also pass if the buff had never been added.
    ASSERT_TRUE(hero()->getHeroIsBuff(BuffMagnet));
    s->gameFail();
    EXPECT_FALSE(hero()->getHeroIsBuff(BuffMagnet));
}

// Adventure and competition runs go to the menus with a 2.5 fade, the tutorial to the hub. Only
// the competition run counts as ended, and only the tutorial sets showTeachFinish and clears
// firstTitleOfLaunch.
TEST_F(GameSceneDeathTest, LeavingStoresTheDistanceAndGoesBackByTheMode) {
    struct Row {
        int level;
        GameMode mode;
        int menus;
        int hub;
        int endedRuns;
        bool teachFinish;
    };
    const Row rows[] = {{1, Adventure, 1, 0, 0, false}, {2, Match, 1, 0, 1, false}, {0, Adventure, 0, 1, 0, true}};
    for (const Row& row : rows) {
        menusReturns = 0;
        hubReturns = 0;
        fades.clear();
        GamedataUI* profile = GamedataUI::getInstance();
        profile->endedRunCount = 0;
        profile->showTeachFinish = false;
        profile->firstTitleOfLaunch = true;
        // The hooks do not change the scene, so the previous row's run is still there and has to
        // be replaced before the next one starts.
        if (Global::getInstance()->gameScene) {
            engine::Director::instance().replaceScene(engine::Scene::create());
            frames(1);
        }
        GameScene* s = startRun(row.level, row.mode);
        if (row.level != 0 && row.mode == Adventure) dismissCard();
        frames(30);
        profile->setfuhuo(3);
        sounds();
        // Called twice in a row: the return, the stop of the effects and the count of ended runs
        // must each happen once.
        s->overScene();
        s->overScene();
        EXPECT_EQ(Global::getInstance()->getResultDistance(), play()->getLastMapDistance()) << row.level;
        EXPECT_GT(Global::getInstance()->getResultDistance(), 0) << row.level;
        EXPECT_EQ(profile->getfuhuo(), 0);
        EXPECT_EQ(menusReturns, row.menus) << row.level;
        EXPECT_EQ(hubReturns, row.hub) << row.level;
        if (row.menus) {
            EXPECT_EQ(fades, std::vector<float>{2.5f});
        }
        EXPECT_EQ(profile->endedRunCount, row.endedRuns) << row.level;
        EXPECT_EQ(profile->showTeachFinish, row.teachFinish) << row.level;
        EXPECT_EQ(profile->firstTitleOfLaunch, !row.teachFinish) << row.level;
        EXPECT_EQ(count(sounds(), "sound stopAllEffects -"), 1) << row.level;
    }
}

// 58 frames are still too early and 61 are enough, which leaves a frame or two around the 60 of
// one second. The second gameWin must not add a second return, and the 120 frames at the end would
// show one.
TEST_F(GameSceneDeathTest, TheClearLeavesOneSecondLaterOnce) {
    GameScene* s = running(Adventure);
    GamedataUI::getInstance()->setreturnformfailorwin(false);
    s->gameWin();
    s->gameWin();
    EXPECT_TRUE(GamedataUI::getInstance()->getreturnformfailorwin());
    EXPECT_EQ(play()->getMapDrivingForce(), 0);
    frames(58);
    EXPECT_EQ(menusReturns, 0);
    frames(3);
    EXPECT_EQ(menusReturns, 1);
    frames(120);
    EXPECT_EQ(menusReturns, 1);
}

// A dead run without a screen would leave the player nothing to touch. A null from the screen hook
// therefore ends the run and goes back to the menus.
TEST_F(GameSceneDeathTest, ADeathScreenThatCannotBeBuiltEndsTheRun) {
    noScreens = true;
    GameScene* s = running(Adventure);
    engine::LogCapture log;
    s->gameFail();
    frames(216);
    EXPECT_EQ(log.take(), std::vector<std::string>{"GameScene: the death screen could not be shown; the run ends"});
    EXPECT_EQ(menusReturns, 1);
}

// ---- Tutorial overlays and frenzy guide ----

class TeachOverlayTest : public RunTest {
protected:
    // The tutorial run, started at once, with the step shown as a caller shows it.
    static GameScene* showStep(int step) {
        // An existing tutorial run is used again, so a test can walk through several steps in one
        // scene. The old overlays have to go first, because showing while a step is up does
        // nothing, and the index has to be set before the new step is shown.
        GameScene* scene = Global::getInstance()->gameScene;
        if (!scene || !scene->getTeachLv()) scene = startRun(0, Adventure);
        scene->setTeachSprite(false);
        scene->setTeachLvIndex(step);
        scene->setTeachSprite(true);
        return scene;
    }
    static std::string imageOf(engine::Node* node) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(node);
        return image ? image->getImage() : "<none>";
    }
    // Where the HUD layout's widget lies in the layout (the layout lies at the scene's origin).
    static engine::Vec2 spot(GameScene* scene, const char* name) {
        engine::Node* layout = scene->getChildByTag(GameScene::TagGameUi)->getChildByTag(1);
        engine::ui::Widget* w = engine::ui::UiHelper::findWidgetByName(layout, name);
        return layout->convertToNodeSpace(w->getParent()->convertToWorldSpace(w->getPosition()));
    }
};

struct TeachRow {
    int step;
    const char* picture;
    const char* petMovement;  // null: no pet
    int hintTag;              // 0: none
    // Compared only when a hint node is found, so the empty string in rows without a hint is never
    // checked against anything.
    const char* hint;
    bool arrow;
};

// The help dialog's replay builds the scene straight from what the last run
// left in Global: its carried items must not come along.
TEST_F(TeachOverlayTest, ATutorialBuiltStraightAfterARunCarriesNoneOfItsItems) {
    Global* global = Global::getInstance();
    // Fills all five slots with their own index, the mark of a carried item, so each one has
    // something to lose.
    for (int slot = 0; slot < 5; ++slot) global->propSlot[slot] = slot;
    startRun(0, Adventure);
    for (int slot : global->propSlot) EXPECT_EQ(slot, -1);
    Hero* hero = global->hero;
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->getHeroIsBuff(BuffSprint));
    EXPECT_FALSE(hero->getHeroIsBuff(BuffShield));
}

// Steps 3 and 4 share a picture, so from step 5 on the picture's number is one less than the step:
// step 12 shows jiaoxue11.jpg. Steps 1 to 4 point at a button, 5 and 6 show the picture alone, and
// 7 to 12 add a pet.
TEST_F(TeachOverlayTest, EachStepShowsItsPictureHintArrowAndDimmer) {
    const TeachRow rows[] = {
        {1, "jiaoxue01.jpg", nullptr, GameScene::TagTeachDownHint, "button_down.png", true},
        {2, "jiaoxue02.jpg", nullptr, GameScene::TagTeachUpHint, "button_up.png", true},
        {3, "jiaoxue03.jpg", nullptr, GameScene::TagTeachUpHint, "button_up.png", true},
        {4, "jiaoxue03.jpg", nullptr, GameScene::TagTeachUpHint, "button_up.png", true},
        {5, "jiaoxue04.jpg", nullptr, 0, "", false},
        {6, "jiaoxue05.jpg", nullptr, 0, "", false},
        {7, "jiaoxue06.jpg", "pd", 0, "", false},
        {8, "jiaoxue07.jpg", "miaowazhongzi", 0, "", false},
        {9, "jiaoxue08.jpg", "yibu", 0, "", false},
        {10, "jiaoxue09.jpg", "piakqiu", 0, "", false},
        {11, "jiaoxue10.jpg", "mnf", 0, "", false},
        {12, "jiaoxue11.jpg", "yezi", 0, "", false},
    };
    for (const TeachRow& row : rows) {
        GameScene* scene = showStep(row.step);
        engine::Node* picture = scene->getChildByTag(GameScene::TagTeachSprite);
        ASSERT_NE(picture, nullptr) << row.step;
        EXPECT_EQ(imageOf(picture), row.picture) << row.step;
        EXPECT_EQ(picture->getLocalZOrder(), 12);
        EXPECT_EQ(picture->getPosition(), engine::Vec2(400, 240)) << row.step;
        // The pet is a child of the picture and not of the scene, so it goes away with it. Its
        // place is a third of the picture's width and half its height.
        auto* pet = picture->getChildren().empty() ? nullptr
                                                    : dynamic_cast<engine::Armature*>(picture->getChildren().front());
        if (row.petMovement) {
            ASSERT_NE(pet, nullptr) << row.step;
            EXPECT_EQ(pet->getAnimation()->getCurrentMovementID(), row.petMovement) << row.step;
            EXPECT_FLOAT_EQ(pet->getScale(), 1.3f);
            const engine::Size size = picture->getContentSize();
            EXPECT_EQ(pet->getPosition(), engine::Vec2(size.width / 3, size.height / 2)) << row.step;
        } else {
            EXPECT_EQ(pet, nullptr) << row.step;
        }
        // Both hint tags are looked at in each row, so the wrong hint and a leftover of the step
        // before fail as well.
        for (int tag : {GameScene::TagTeachDownHint, GameScene::TagTeachUpHint}) {
            engine::Node* hint = scene->getChildByTag(tag);
            EXPECT_EQ(hint != nullptr, tag == row.hintTag) << row.step << " " << tag;
            if (hint) {
                EXPECT_EQ(imageOf(hint), row.hint) << row.step;
            }
        }
        EXPECT_EQ(scene->getChildByTag(GameScene::TagTeachArrow) != nullptr, row.arrow) << row.step;
        engine::Node* dimmer = scene->getChildByTag(GameScene::TagTeachDimmer);
        ASSERT_NE(dimmer, nullptr) << row.step;
        EXPECT_EQ(dimmer->getContentSize(), engine::Size(800, 480));
    }
}

// The expected places are read from the layout, so the hints have to follow the HUD's buttons. The
// arrow stands above the button by its height plus a raise: in step 1, at (90, 70), its y is 70 +
// height + 20.
TEST_F(TeachOverlayTest, TheHintsAndArrowTakeTheHudButtonsSpots) {
    struct Row {
        int step;
        int hintTag;
        const char* widget;
        float arrowRaise;
    };
    const Row rows[] = {{1, GameScene::TagTeachDownHint, "Image_down", 20},
                        {2, GameScene::TagTeachUpHint, "Image_up", 30},
                        {4, GameScene::TagTeachUpHint, "Image_up", 30}};
    for (const Row& row : rows) {
        GameScene* scene = showStep(row.step);
        const engine::Vec2 at = spot(scene, row.widget);
        engine::Node* hint = scene->getChildByTag(row.hintTag);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getPosition(), at) << row.step;
        EXPECT_FLOAT_EQ(hint->getScale(), 0.5f);
        engine::Node* layout = scene->getChildByTag(GameScene::TagGameUi)->getChildByTag(1);
        const float height = engine::ui::UiHelper::findWidgetByName(layout, row.widget)->getBoundingBox().size.height;
        engine::Node* arrow = scene->getChildByTag(GameScene::TagTeachArrow);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getPosition(), engine::Vec2(at.x, at.y + height + row.arrowRaise)) << row.step;
    }
    // The sample HUD's buttons: the slide button's picture at (90, 70), the jump button's at (710, 70).
    EXPECT_EQ(spot(Global::getInstance()->gameScene, "Image_down"), engine::Vec2(90, 70));
    EXPECT_EQ(spot(Global::getInstance()->gameScene, "Image_up"), engine::Vec2(710, 70));
}

TEST_F(TeachOverlayTest, WithoutTheHudLayoutTheHintsAndArrowStayAtTheOriginUnscaled) {
    GameScene::RunScreens screens = GameScene::getRunScreens();
    // Has to be set before showStep, which starts the run that then comes up without a HUD. With
    // no button to copy from, the overlays keep a new node's place and scale.
    screens.createHud = nullptr;
    GameScene::setRunScreens(screens);
    GameScene* scene = showStep(1);
    engine::Node* hint = scene->getChildByTag(GameScene::TagTeachDownHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(hint->getScale(), 1.0f);
    ASSERT_NE(scene->getChildByTag(GameScene::TagTeachArrow), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagTeachArrow)->getPosition(), engine::Vec2(0, 0));
}

TEST_F(TeachOverlayTest, TheOverlaysComeOnceFadeInBobAndGoTogether) {
    GameScene* scene = showStep(1);
    const size_t children = scene->getChildren().size();
    scene->setTeachSprite(true);
    EXPECT_EQ(scene->getChildren().size(), children);
    // This loop and the two like it walk the tag numbers from the dimmer to the down hint, so the
    // overlay tags have to stay consecutive. Step 1 shows the down hint, hence the up hint is
    // skipped.
    for (int tag = GameScene::TagTeachDimmer; tag <= GameScene::TagTeachDownHint; ++tag) {
        if (tag == GameScene::TagTeachUpHint) continue;
        EXPECT_EQ(childrenWithTag(scene, tag), 1) << tag;
    }
    // The dimmer fades from 0 to 155 in 0.1 s, the arrow bobs 20 up and back in 0.4 s,
    // though the run stands still.
    scene->setGameScenePause(true);
    engine::Node* dimmer = scene->getChildByTag(GameScene::TagTeachDimmer);
    engine::Node* arrow = scene->getChildByTag(GameScene::TagTeachArrow);
    EXPECT_EQ(dimmer->getOpacity(), 0);
    const float y = arrow->getPositionY();
    // From here 3 frames are half of the fade and 6 its end at 155. 12 frames are the top of the
    // arrow's bob, 20 up, and 24 its return. A frame passed before this point would shift all of
    // these.
    frames(3);
    EXPECT_GT(dimmer->getOpacity(), 0);
    EXPECT_LT(dimmer->getOpacity(), 155);
    frames(3);
    EXPECT_EQ(dimmer->getOpacity(), 155);
    frames(6);
    EXPECT_NEAR(arrow->getPositionY(), y + 20, 0.01);
    frames(12);
    EXPECT_NEAR(arrow->getPositionY(), y, 0.01);
    scene->setTeachSprite(false);
    for (int tag = GameScene::TagTeachDimmer; tag <= GameScene::TagTeachDownHint; ++tag) {
        EXPECT_EQ(scene->getChildByTag(tag), nullptr) << tag;
    }
    // Nothing to take away: nothing happens.
    scene->setTeachSprite(false);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagGameLayer) != nullptr, true);
}

// 0 and 13 are the first values beyond each end. Showing such a step logs one line and adds no
// overlay; the hiding calls in showStep log nothing.
TEST_F(TeachOverlayTest, AStepOutsideOneToTwelveShowsNothingAndLogsOnce) {
    engine::LogCapture log;
    for (int step : {0, -3, 13}) {
        GameScene* scene = showStep(step);
        for (int tag = GameScene::TagTeachDimmer; tag <= GameScene::TagTeachDownHint; ++tag) {
            EXPECT_EQ(scene->getChildByTag(tag), nullptr) << step << " " << tag;
        }
    }
    EXPECT_EQ(log.take(), (std::vector<std::string>{"GameScene: no tutorial step 0 to show",
                                                    "GameScene: no tutorial step -3 to show",
                                                    "GameScene: no tutorial step 13 to show"}));
}

TEST_F(TeachOverlayTest, TheFrenzyGuideShowsOnceRestartsAndGoes) {
    GameScene* scene = startRun(2, Match);
    scene->setTeachCrazyArrow(false);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCrazyGuide), nullptr);
    scene->setTeachCrazyArrow(true);
    auto* guide = dynamic_cast<engine::Armature*>(scene->getChildByTag(GameScene::TagCrazyGuide));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 8);
    EXPECT_EQ(guide->getPosition(), engine::Vec2(400, 240));
    EXPECT_EQ(guide->getAnimation()->getCurrentMovementID(), "baozouzhiyin");
    frames(30);
    const int frameBefore = guide->getAnimation()->getCurrentFrameIndex();
    // A second request keeps the same node and plays its animation from the start, which is why
    // the frame index must be lower than before.
    scene->setTeachCrazyArrow(true);
    EXPECT_EQ(childrenWithTag(scene, GameScene::TagCrazyGuide), 1);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCrazyGuide), guide);
    EXPECT_LT(guide->getAnimation()->getCurrentFrameIndex(), frameBefore);
    scene->setTeachCrazyArrow(false);
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCrazyGuide), nullptr);
}

// A whole frenzy of a competition run: the guide comes with the cloud's
// enemy waves while the player's frenzy counter is at most 9, and goes when
// the frenzy sprint ends.
TEST_F(TeachOverlayTest, TheFrenzyGuideComesWithTheWavesWhileTheCounterIsAtMostNine) {
    // 9 is the last counter that still gets the guide and raises it to 10. At 10 the guide stays
    // away and the counter is left as it is.
    for (int counter : {0, 9, 10}) {
        GamedataUI::getInstance()->setBaozouNum(counter);
        GameScene* scene = startRun(2, Match);
        frames(1);
        Hero* hero = Global::getInstance()->hero;
        ASSERT_NE(hero, nullptr);
        hero->crazyBlasting();
        ASSERT_TRUE(play()->getCrazyBlasting());
        int shownAt = -1;
        // Gives up after 8 s, or 480 frames. With a counter of 10 the loop runs that long, which
        // shows that the guide never came. The index starts at 0, so a value of 60 means the 61st
        // frame.
        for (int f = 0; f < 60 * 8 && shownAt < 0; ++f) {
            frames(1);
            if (scene->getChildByTag(GameScene::TagCrazyGuide)) shownAt = f;
        }
        EXPECT_EQ(shownAt >= 0, counter <= 9) << counter;
        // After the ring's second and the cloud's rise to its waves.
        if (shownAt >= 0) {
            EXPECT_GT(shownAt, 60) << counter;
        }
        EXPECT_EQ(GamedataUI::getInstance()->getBaozouNum(), counter <= 9 ? counter + 1 : counter);
        if (counter > 9) continue;
        ASSERT_TRUE(hero->getHeroIsBuff(BuffFrenzySprint));
        // The limit of 12 s only keeps the loop from running for ever; if it is reached, the check
        // of the buff below fails.
        int f = 0;
        while (hero->getHeroIsBuff(BuffFrenzySprint) && f++ < 60 * 12) frames(1);
        EXPECT_FALSE(hero->getHeroIsBuff(BuffFrenzySprint));
        EXPECT_EQ(scene->getChildByTag(GameScene::TagCrazyGuide), nullptr) << counter;
    }
}

} // namespace
