/*
 * Runs the in-game display against a real run and checks its buttons, its bars and tips, the bonus
 * stage and the tutorial prompts. Input goes through the buttons by name, and the results are read
 * from the hero, the run layer, the scene and the profile, which are reached through singletons.
 * Time is counted in frames at 60 a second, so many checks stand just before and just after the
 * frame where something is due. State set on the singletons has to be in place before the run
 * starts if the display reads it while it is built.
 */
#include "runui/GameUiLayer.h"

#include "collection/PackageLayer.h"
#include "course/GameCoin.h"
#include "course/GameGround.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/LoadingBar.h"
#include "hero/Boss.h"
#include "online/HTTPManager.h"
#include "run/BackgroundLayer.h"
#include "runui/PauseLayer.h"
#include "tests/runui/HudTestFixture.h"

#include <tuple>

namespace {

class GameUiLayerTest : public hudtest::HudTest {};

TEST_F(GameUiLayerTest, TheHudRegistersAndItsPauseCallsHoldItsUpdate) {
    GameScene* scene = startRun(2, Match);
    auto* hud = dynamic_cast<GameUiLayer*>(scene->getChildByTag(GameScene::TagGameUi));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 2);
    EXPECT_EQ(Global::getInstance()->gameUiLayer, hud);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    EXPECT_TRUE(scheduler.isUpdateScheduled(hud));
    // The two pauses are separate switches of the scene, and both must stop the display's update.
    // The first one is also lifted again to see the update come back.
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
    // In a normal run the same call takes the update off the scheduler. In the tutorial it has to
    // stay, as the prompts are shown while the run stands still.
    EXPECT_TRUE(scheduler.isUpdateScheduled(hud));
}

TEST_F(GameUiLayerTest, LeavingTheBonusStageClearsItBehindTheFade) {
    startRun(2, Match);
    withoutHero();
    GameLayer* layer = play();
    layer->setRewardLevel(true);
    frames(10);
    layer->loadOutRewardLevel();
    // Asking to leave starts the fade and nothing more. The stage flag stands until the fade is
    // black.
    ASSERT_NE(layer->getChildByTag(GameLayer::TagRewardFade), nullptr);
    EXPECT_TRUE(layer->getRewardLevel());
    // Fade in 0.2 s, then out of the stage: the bonus distance counts again from 0.
    frames(11);
    EXPECT_TRUE(layer->getRewardLevel());
    // The twelfth frame completes the 0.2 seconds, and the switch happens in it. The counter is
    // still 0 after that frame and grows by the scroll of 7 in the next one.
    frames(1);
    EXPECT_FALSE(layer->getRewardLevel());
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 0);
    frames(1);
    EXPECT_EQ(layer->getMapOffsetXRewardLevel(), 7);
}

// A competition run takes the boss of the last level's row; a bonus stage
// hides it while it lasts.
TEST_F(GameUiLayerTest, TheBonusStageHidesALiveBossAndShowsItAgain) {
    GameScene* scene = startRun(6, Match);
    auto* hud = dynamic_cast<GameUiLayer*>(scene->getChildByTag(GameScene::TagGameUi));
    ASSERT_NE(hud, nullptr);
    Boss* boss = Global::getInstance()->boss;
    ASSERT_NE(boss, nullptr);
    hud->inRewardLevel();
    EXPECT_FALSE(boss->isVisible());
    // Visibility and the hidden mark change together here, in and out. The mark records that the
    // stage is what hides the boss.
    EXPECT_TRUE(boss->getRewardHidden());
    hud->outRewardLevel();
    EXPECT_TRUE(boss->isVisible());
    EXPECT_FALSE(boss->getRewardHidden());
}

namespace bonus {

// Looked up anew on each call, so a test sees the background that hangs in the scene at that
// moment, whatever the switch has done to it. Null without a scene.
BackgroundLayer* background() {
    GameScene* scene = Global::getInstance()->gameScene;
    return scene ? dynamic_cast<BackgroundLayer*>(scene->getChildByTag(GameScene::TagBackground)) : nullptr;
}

// Gives -1 when there is no fade node, which differs from 0, a fade that is there but fully clear.
// It needs a run layer to look in.
int fadeOpacity() {
    engine::Node* fade = Global::getInstance()->gameLayer->getChildByTag(GameLayer::TagRewardFade);
    return fade ? fade->getOpacity() : -1;
}

} // namespace bonus

TEST_F(GameUiLayerTest, TheSwitchInZeroesBothBonusCountersAndTheSwitchOutBringsTheRunsBackgroundBack) {
    matchRun();
    withoutHero();
    Global* global = Global::getInstance();
    ASSERT_NE(global->gameGround, nullptr);
    ASSERT_NE(global->gameCoin, nullptr);
    // Both counters get a value other than 0 first, so that the zeros after the switch prove a
    // reset.
    global->gameGround->setRewardLevelGroundCount(5);
    global->gameCoin->setRewardLevelGroundCount(5);
    ASSERT_NE(bonus::background(), nullptr);
    EXPECT_EQ(bonus::background()->getBgVariant(), global->getBackGroundId());
    hud()->inRewardLevel();
    EXPECT_EQ(global->gameGround->getRewardLevelGroundCount(), 0);
    EXPECT_EQ(global->gameCoin->getRewardLevelGroundCount(), 0);
    EXPECT_TRUE(play()->getRewardLevel());
    ASSERT_NE(bonus::background(), nullptr);
    EXPECT_EQ(bonus::background()->getBgVariant(), 1);
    EXPECT_EQ(bonus::background()->getChildByTag(BackgroundLayer::TagLayer4)->getPositionY(), 80);
    // The background must return to the variant that Global holds for this run, so the stage must
    // not have written its own variant there.
    hud()->outRewardLevel();
    ASSERT_NE(bonus::background(), nullptr);
    EXPECT_EQ(bonus::background()->getBgVariant(), global->getBackGroundId());
}

TEST_F(GameUiLayerTest, TheGroundAskingToLeaveOnEveryFrameOfTheFadeLeavesOnce) {
    matchRun();
    withoutHero();
    hud()->inRewardLevel();
    frames(1);
    // A missing bonus map makes the ground ask on every frame while the flag stands.
    for (int i = 0; i < 11; ++i) {
        // Eleven requests in eleven frames must leave the first fade as it is. If each one started
        // the fade again, black would move away with every frame and the switch below would not
        // come on the twelfth.
        play()->loadOutRewardLevel();
        EXPECT_TRUE(hud()->isLeavingRewardLevel());
        frames(1);
    }
    // The first call's fade reaches black after 0.2 s and switches out there.
    EXPECT_TRUE(play()->getRewardLevel());
    frames(1);
    EXPECT_FALSE(play()->getRewardLevel());
    EXPECT_FALSE(hud()->isLeavingRewardLevel());
    EXPECT_EQ(bonus::fadeOpacity(), 255);
    // Black for 1 s, then clear in 0.6 s.
    frames(60);
    EXPECT_EQ(bonus::fadeOpacity(), 255);
    frames(1);
    EXPECT_LT(bonus::fadeOpacity(), 255);
    // With the frame before, these are 36 frames, the whole 0.6 seconds of clearing.
    frames(35);
    EXPECT_EQ(bonus::fadeOpacity(), 0);
    // Once out, a new stage can end again.
    hud()->inRewardLevel();
    // The leaving mark was cleared by the switch out, so a second stage accepts a request to
    // leave.
    play()->loadOutRewardLevel();
    EXPECT_TRUE(hud()->isLeavingRewardLevel());
}

TEST_F(GameUiLayerTest, AStageEndedRightAtItsSwitchInStaysBlackThroughTheWholeExit) {
    matchRun();
    withoutHero();
    hud()->loadRewardLevel(nullptr);
    frames(12);
    ASSERT_TRUE(play()->getRewardLevel());
    ASSERT_EQ(bonus::fadeOpacity(), 255);
    // The request comes in the very frame in which the entry has turned black. Its own hold of 1
    // second and its clearing are still pending at that moment.
    play()->loadOutRewardLevel();
    frames(12);
    EXPECT_FALSE(play()->getRewardLevel());
    // The entry's own fade-out (due 1 s after its switch) no longer runs
    // beside the exit: black holds the exit's whole second.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        ASSERT_EQ(bonus::fadeOpacity(), 255) << "frame " << i;
    }
    // 59 frames of black and these 37 make 96, which is 1 second of hold and 0.6 seconds of
    // clearing, counted from the switch out.
    frames(37);
    EXPECT_EQ(bonus::fadeOpacity(), 0);
}

TEST_F(GameUiLayerTest, APauseDuringTheDrainLeavesTheBarHalfDrainedUntilTheStageEnds) {
    GameScene* scene = matchRun();
    withoutHero();
    // A metre is 40 units and a frame scrolls 7, so the next frame lands on exactly 700 metres and
    // starts the stage.
    play()->setMapOffsetXRewardLevel(700 * 40 - 7);
    frames(1);
    ASSERT_TRUE(hud()->getUiRewardLevel());
    EXPECT_EQ(text("AtlasLabel_num_percent"), "100");
    // 0.2 s to the switch in, then 4 a frame.
    frames(12);
    ASSERT_TRUE(play()->getRewardLevel());
    frames(10);
    const std::string halfway = text("AtlasLabel_num_percent");
    EXPECT_LT(std::stoi(halfway), 100);
    EXPECT_GT(std::stoi(halfway), 0);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    // Both pauses run one after the other in the same stage. The first already stops the drain, so
    // the second shows that the player's pause does not bring it back either.
    for (bool playerPause : {false, true}) {
        SCOPED_TRACE(playerPause ? "player's pause" : "scene pause");
        if (playerPause) {
            scene->setGamePause(true);
            scene->setGamePause(false);
            // The player's pause is followed by a countdown of about 210 frames before the run
            // goes on, and these frames cover it.
            frames(215);
        } else {
            scene->setGameScenePause(true);
            scene->setGameScenePause(false);
        }
        // The drain is found by its name as a string, and a wrong name would also give false. The
        // test on leaving the stage early expects true for the same name and so keeps this check
        // honest.
        EXPECT_FALSE(scheduler.isScheduled("setRewardLevelBar", hud()));
        frames(40);
        EXPECT_EQ(text("AtlasLabel_num_percent"), halfway);
        EXPECT_TRUE(play()->getRewardLevel());
    }
}

TEST_F(GameUiLayerTest, ASwitchInDuringThePlayersPauseBringsTheBonusLookPaused) {
    GameScene* scene = matchRun();
    withoutHero();
    hud()->loadRewardLevel(nullptr);
    frames(5);
    scene->setGamePause(true);
    // The fade runs on through the pause and switches at 0.2 s.
    frames(7);
    // Five frames before the pause and seven in it make the twelve of the fade, so the switch
    // falls into the pause.
    ASSERT_TRUE(play()->getRewardLevel());
    BackgroundLayer* background = bonus::background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getBgVariant(), 1);
    EXPECT_TRUE(background->getBackgroundPause());
    const float x = background->getChildByTag(BackgroundLayer::TagLayer4)->getPositionX();
    frames(30);
    // The background has to take over the pause when it comes in; otherwise its layers would
    // scroll for 30 frames behind a standing run.
    EXPECT_EQ(background->getChildByTag(BackgroundLayer::TagLayer4)->getPositionX(), x);
}

TEST_F(GameUiLayerTest, LeavingTheStageBeforeTheBarIsDrainedStopsTheDrain) {
    matchRun();
    withoutHero();
    hud()->inRewardLevel();
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled("setRewardLevelBar", hud()));
    // The switch out comes before any frame has run, so the bar is still full and the drain has to
    // be removed by the switch and not by reaching its end.
    hud()->outRewardLevel();
    EXPECT_FALSE(scheduler.isScheduled("setRewardLevelBar", hud()));
}

// ---- Jump rule ----

struct JumpCase {
    // A row of the jump table: the states the hero passes through, how many jumps it has in all,
    // and the state it must be in after one press. The name becomes part of the test's name, so it
    // may hold letters and digits but no spaces.
    const char* name;
    std::vector<HeroState> path; // states passed through, from running
    int jumpCountMax;
    HeroState expected;
};

class JumpRuleTest : public hudtest::HudTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpRuleTest, TheJumpButtonFollowsTheRuleTable) {
    const JumpCase& c = GetParam();
    matchRun();
    Hero* h = hero();
    ASSERT_NE(h, nullptr);
    h->setJumpCountMax(c.jumpCountMax);
    h->updateState(StateRun);
    // The states are set directly, one after the other, so that the hero's own count of jumps
    // builds up as it would in play.
    for (HeroState s : c.path) h->updateState(s);
    // The slide mark is set after the path, as a change of state would clear it, and before the
    // press whose effect on it is checked.
    h->setHeroCrouch(true);
    const HeroState before = h->getCurrentState();
    hold("Button_up");
    EXPECT_EQ(h->getCurrentState(), c.expected);
    // Every change of state lets go of a held slide; no change keeps it.
    EXPECT_EQ(h->getHeroCrouch(), c.expected == before);
    // The button picture grows on every press, also in the rows where the hero gets no jump.
    EXPECT_FLOAT_EQ(widget("Image_up")->getScale(), 0.55f);
    release("Button_up");
    EXPECT_FLOAT_EQ(widget("Image_up")->getScale(), 0.5f);
}

// The way into a fall matters. Falling out of a run leaves the second jump, while falling out of a
// slide leaves none. With a limit of 2 a fall after two jumps stays a fall, and with 3 it becomes
// the third jump. A flying hero does not react, whatever the limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, JumpRuleTest,
    ::testing::Values(JumpCase{"Running", {}, 2, StateJump}, JumpCase{"Sliding", {StateCrouch}, 2, StateJump},
                      JumpCase{"Jumping", {StateJump}, 2, StateDoubleJump},
                      JumpCase{"FallingAfterOneJump", {StateFall}, 2, StateDoubleJump},
                      JumpCase{"FallingWithoutJump", {StateCrouch, StateFall}, 2, StateFall},
                      JumpCase{"DoubleJumpOfTwo", {StateJump, StateDoubleJump}, 2, StateDoubleJump},
                      JumpCase{"DoubleJumpOfThree", {StateJump, StateDoubleJump}, 3, StateTripleJump},
                      JumpCase{"FallingAfterTwoOfThree", {StateJump, StateDoubleJump, StateFall}, 3, StateTripleJump},
                      JumpCase{"FallingAfterTwoOfTwo", {StateJump, StateDoubleJump, StateFall}, 2, StateFall},
                      JumpCase{"TripleJump", {StateJump, StateDoubleJump, StateTripleJump}, 3, StateTripleJump},
                      JumpCase{"Flying", {StateFly}, 3, StateFly}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST_F(GameUiLayerTest, ThreeJumpPressesDoubleJumpAndTripleJumpOnlyOnTheThirdMountFromLevel40) {
    // The two levels lie on either side of the limit: at 39 the third press changes nothing, at 40
    // it gives the third jump.
    for (int mountLevel : {39, 40}) {
        Global::getInstance()->setHeroMountsID(Mount3);
        Global::getInstance()->setMountsLevel(mountLevel);
        matchRun();
        Hero* h = hero();
        ASSERT_NE(h, nullptr);
        // The third mount starts on a sprint; the jumps come after it.
        h->getHeroBuff(BuffSprint)->heroBuffOver();
        // Puts the hero back to running after the sprint has ended, so that the first press counts
        // as a first jump.
        h->updateState(StateRun);
        std::vector<int> states;
        for (int press = 0; press < 3; ++press) {
            tapWidget("Button_up");
            states.push_back(h->getCurrentState());
            frames(2);
        }
        // The numbers are the hero's states for the first, double and triple jump. At level 39 the
        // last 2 is the double jump simply going on.
        const std::vector<int> expected =
            mountLevel >= 40 ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2, 2};
        EXPECT_EQ(states, expected) << "mount level " << mountLevel;
    }
}

// ---- Slide ----

TEST_F(GameUiLayerTest, HoldingTheSlideButtonSlidesAndLettingGoStandsUp) {
    matchRun();
    Hero* h = hero();
    ASSERT_NE(h, nullptr);
    hold("Button_down");
    EXPECT_EQ(h->getCurrentState(), StateCrouch);
    EXPECT_TRUE(h->getHeroCrouch());
    EXPECT_FALSE(h->getIsCanStand());
    EXPECT_FLOAT_EQ(widget("Image_down")->getScale(), 0.55f);
    // Half a second of holding must not end the slide: it lasts as long as the button is held, and
    // the hero may not stand up before.
    frames(30);
    EXPECT_EQ(h->getCurrentState(), StateCrouch);
    release("Button_down");
    EXPECT_EQ(h->getCurrentState(), StateRun);
    EXPECT_FALSE(h->getHeroCrouch());
    EXPECT_TRUE(h->getIsCanStand());
    EXPECT_FLOAT_EQ(widget("Image_down")->getScale(), 0.5f);
}

TEST_F(GameUiLayerTest, TheSlideHeldInTheAirOnlyMarksItAndAJumpLeavesTheSlide) {
    matchRun();
    Hero* h = hero();
    ASSERT_NE(h, nullptr);
    // In the air the button may set the slide mark but must leave the jump alone.
    h->updateState(StateJump);
    hold("Button_down");
    EXPECT_EQ(h->getCurrentState(), StateJump);
    EXPECT_TRUE(h->getHeroCrouch());
    release("Button_down");
    // Brings the hero back to the ground by hand, so that the next hold starts a real slide.
    h->updateState(StateRun);
    hold("Button_down");
    ASSERT_EQ(h->getCurrentState(), StateCrouch);
    // The slide button is still held here. The jump has to clear the mark by itself, without
    // waiting for the let-go.
    tapWidget("Button_up");
    EXPECT_EQ(h->getCurrentState(), StateJump);
    EXPECT_FALSE(h->getHeroCrouch());
}

// ---- Guards ----

TEST_F(GameUiLayerTest, SlowMotionAndFrenzyKillTheButtonsAndLetGoOfTheSlide) {
    for (int kind = 0; kind < 2; ++kind) {
        GameScene* scene = matchRun();
        Hero* h = hero();
        ASSERT_NE(h, nullptr);
        // The mark is set by hand, because the test wants to see the dead button clear it even
        // though the hero is running and does not jump.
        h->setHeroCrouch(true);
        if (kind == 0) {
            scene->gameReduceSpeed();
        } else {
            play()->setCrazyBlasting(true);
        }
        tapWidget("Button_up");
        EXPECT_EQ(h->getCurrentState(), StateRun) << kind;
        EXPECT_FALSE(h->getHeroCrouch()) << kind;
        // The guard covers the pause button as well, so slow motion and the frenzy cannot be
        // interrupted by the dialog.
        tapWidget("Button_pause");
        EXPECT_FALSE(scene->getGamePause()) << kind;
    }
}

TEST_F(GameUiLayerTest, AtTheEndOfTheCourseAndWhilePausedTheButtonsDoNothing) {
    GameScene* scene = matchRun();
    Hero* h = hero();
    play()->setMapEnd(true);
    tapWidget("Button_up");
    tapWidget("Button_pause");
    EXPECT_EQ(h->getCurrentState(), StateRun);
    EXPECT_FALSE(scene->getGamePause());
    // The end mark is taken back so that the next part tests the scene pause alone.
    play()->setMapEnd(false);

    scene->setGameScenePause(true);
    tapWidget("Button_up");
    tapWidget("Button_pause");
    EXPECT_EQ(h->getCurrentState(), StateRun);
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagPause), nullptr);
    scene->setGameScenePause(false);

    // With both hindrances gone the same button opens the dialog, which shows that the earlier
    // taps failed because of the guards.
    tapWidget("Button_pause");
    auto* dialog = hud()->getChildByTag(GameUiLayer::TagPause);
    ASSERT_NE(dialog, nullptr);
    // The pause button only ever pauses: a second tap changes nothing.
    tapWidget("Button_pause");
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagPause), dialog);
}

TEST_F(GameUiLayerTest, DuringAPetTutorialAnyButtonOnlyEndsIt) {
    GameScene* scene = matchRun();
    Hero* h = hero();
    scene->setGameScenePause(true);
    // A pet's lesson has the pet's number plus 7 as its index, so pet 3 gives 10. Ending the
    // lesson turns the index negative, here to -10, and the press is used up by that: the hero
    // does not jump.
    scene->setTeachLvIndex(3 + 7);
    tapWidget("Button_up");
    EXPECT_EQ(scene->getTeachLvIndex(), -10);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(h->getCurrentState(), StateRun);
}

// ---- Quick sprint ----

struct SprintCase {
    // One situation of the sprint button and its outcome. The ways are tried in a fixed order: the
    // free label, then the first free sprint of the profile, then 10 diamonds, and at last an
    // offer whose kind depends on the connection.
    const char* name;
    bool freeFont;
    bool freeFly;
    int diamonds;
    bool online;
    int sprint;        // seconds of the sprint started at once, -1 none
    int diamondsAfter;
    bool freeFlyDialog;
    int offerKind;     // 0 none
};

class QuickSprintTest : public hudtest::HudTest, public ::testing::WithParamInterface<SprintCase> {
protected:
    void TearDown() override {
        // One row goes offline, and the manager is a singleton, so the connection is restored for
        // the tests that follow.
        HTTPManager::getInstance()->online = true;
        HudTest::TearDown();
    }
};

TEST_P(QuickSprintTest, TheSprintButtonPicksTheFirstWayThatFits) {
    const SprintCase& c = GetParam();
    GamedataUI* profile = GamedataUI::getInstance();
    BuffTime buff;
    buff.sprintTime = 3.8f; // int(3.8 / 2 + 4) = 5
    profile->settotalbufftime(buff);
    profile->setIs_Free_Fly(c.freeFly);
    profile->setDiamondNum(c.diamonds);
    HTTPManager::getInstance()->online = c.online;
    GameScene* scene = matchRun();
    // The label belongs to the display, so it can be given only once the run has built one.
    if (c.freeFont) hud()->setFreeFont();
    tapWidget("Button_sprint");
    EXPECT_EQ(sprintSeconds(), c.sprint);
    EXPECT_EQ(profile->getDiamondNum(), c.diamondsAfter);
    EXPECT_FALSE(hud()->getFreeFont());
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagFreeFont), nullptr);
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagFreeFly) != nullptr, c.freeFlyDialog);
    auto* offer = dynamic_cast<PackageLayer*>(hud()->getChildByTag(GameUiLayer::TagPackage));
    EXPECT_EQ(offer ? offer->getKind() : 0, c.offerKind);
    // A sprint that starts at once leaves the run going. A dialog or an offer has to hold it.
    EXPECT_EQ(scene->getGamePause(), c.freeFlyDialog || c.offerKind != 0);
    // The free label leaves the first free sprint for later.
    EXPECT_EQ(profile->getIs_Free_Fly(), c.freeFly && c.freeFont);
    // A second press while a dialog or the offer is open gives nothing more.
    tapWidget("Button_sprint");
    // In the row with ten diamonds the balance is 0 by now, yet no offer may open, because the
    // first press has already brought a sprint.
    EXPECT_EQ(profile->getDiamondNum(), c.diamondsAfter);
    int offers = 0;
    for (engine::Node* child : hud()->getChildren()) offers += dynamic_cast<PackageLayer*>(child) != nullptr;
    EXPECT_EQ(offers, c.offerKind != 0 ? 1 : 0);
}

// The first row has both free ways open and uses the label, which keeps the free sprint of the
// profile. 10 diamonds are just enough and leave 0, while 9 lead to the offer, kind 17 online and
// 7 offline.
INSTANTIATE_TEST_SUITE_P(
    Ways, QuickSprintTest,
    ::testing::Values(SprintCase{"FreeLabel", true, true, 0, true, 5, 0, false, 0},
                      SprintCase{"FirstSprintIsFree", false, true, 50, true, -1, 50, true, 0},
                      SprintCase{"TenDiamonds", false, false, 10, true, 5, 0, false, 0},
                      SprintCase{"NineDiamondsOnline", false, false, 9, true, -1, 9, false, 17},
                      SprintCase{"NineDiamondsOffline", false, false, 9, false, -1, 9, false, 7}),
    [](const ::testing::TestParamInfo<SprintCase>& info) { return std::string(info.param.name); });

TEST_F(GameUiLayerTest, ThePaidSprintShowsTheDiamondTipAndThenHidesIt) {
    GamedataUI::getInstance()->setIs_Free_Fly(false);
    GamedataUI::getInstance()->setDiamondNum(25);
    matchRun();
    tapWidget("Button_sprint");
    engine::ui::Widget* tip = widget("Image_SprintTS");
    EXPECT_TRUE(tip->isVisible());
    // The tip is visible from the press on but starts fully clear, so it is the opacity that
    // brings it in, over the next 30 frames.
    EXPECT_EQ(tip->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(tip->getOpacity(), 255);
    frames(59);
    EXPECT_TRUE(tip->isVisible());
    // The tip is still there after 89 frames and gone after 91, so it ends at 1.5 seconds, and it
    // is hidden outright and not just faded.
    frames(2);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 15);
}

TEST_F(GameUiLayerTest, TheFlyingHeroAndTheTutorialGetNoQuickSprint) {
    GamedataUI::getInstance()->setIs_Free_Fly(false);
    GamedataUI::getInstance()->setDiamondNum(50);
    matchRun();
    hero()->updateState(StateFly);
    tapWidget("Button_sprint");
    // The balance would cover five sprints, so the unchanged 50 shows that a flying hero is not
    // charged.
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 50);
    freshRun(0, Adventure);
    EXPECT_FALSE(widget("Button_sprint")->isVisible());
    // The button is hidden in the tutorial, so the handler is called directly. It has to refuse by
    // itself and not rely on the hidden button.
    hud()->touchEvent(widget("Button_sprint"), engine::ui::TouchEventType::Ended);
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 50);
}

TEST_F(GameUiLayerTest, TheFreeSprintDialogHoldsTheRunUntilATapAndSprints02SecondsLaterOnce) {
    GamedataUI::getInstance()->setDiamondNum(30);
    GameScene* scene = matchRun();
    tapWidget("Button_sprint");
    engine::Node* dialog = hud()->getChildByTag(GameUiLayer::TagFreeFly);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 8);
    EXPECT_EQ(dialog->getOpacity(), 200);
    // The free sprint is spent when the dialog opens and not when the sprint starts.
    EXPECT_FALSE(GamedataUI::getInstance()->getIs_Free_Fly());
    // The dialog has no time limit: a second passes and the run is still held without a sprint.
    frames(60);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_EQ(sprintSeconds(), -1);
    tap({100, 400});
    // The second tap falls into the 0.2 seconds before the start and must not bring a second
    // sprint or a second start.
    tap({100, 400});
    frames(11);
    EXPECT_NE(hud()->getChildByTag(GameUiLayer::TagFreeFly), nullptr);
    // 0.2 seconds are 12 frames, so the dialog is still there after 11 and gone after 13.
    frames(2);
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagFreeFly), nullptr);
    EXPECT_FALSE(scene->getGamePause());
    // The length is cut from half the bonus time plus 4, so a profile with less than 2 seconds of
    // bonus gets 4.
    EXPECT_EQ(sprintSeconds(), 4);
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 30);
    // The next sprint is a paid one.
    hero()->getHeroBuff(BuffSprint)->heroBuffOver();
    hero()->updateState(StateRun);
    // The sprint and its state were ended by hand just before, as the button gives nothing to a
    // hero that is already on a sprint. The free way is used up, so this press costs 10.
    tapWidget("Button_sprint");
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 20);
}

TEST_F(GameUiLayerTest, TheOfferDeclinedCountsDownAndGoesOnWithoutSprint) {
    GamedataUI::getInstance()->setIs_Free_Fly(false);
    GamedataUI::getInstance()->setDiamondNum(5);
    GameScene* scene = matchRun();
    tapWidget("Button_sprint");
    ASSERT_NE(hud()->getChildByTag(GameUiLayer::TagPackage), nullptr);
    // Reports the answer to the display directly, in place of the offer. After a refusal the run
    // does not go on at once but through a countdown.
    hud()->buySuccess(false);
    ASSERT_NE(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    // The countdown lasts 3.5 seconds: the run is still paused after 209 frames and goes on by
    // frame 211.
    frames(209);
    EXPECT_TRUE(scene->getGamePause());
    frames(2);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(sprintSeconds(), -1);
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 5);
}

TEST_F(GameUiLayerTest, TheSprintBoughtThroughTheOfferCostsTenOnceAndStartsAfterTheCountdown) {
    GamedataUI::getInstance()->setIs_Free_Fly(false);
    GamedataUI::getInstance()->setDiamondNum(5);
    GameScene* scene = matchRun();
    tapWidget("Button_sprint");
    // The pack's grant raises the balance; the offer then reports the purchase.
    GamedataUI::getInstance()->setDiamondNum(105);
    hud()->buySuccess(true);
    // The 10 diamonds are taken as soon as the purchase is reported, 105 down to 95. The sprint
    // itself waits for the countdown, and the flag checked below carries that debt of a sprint
    // across it.
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 95);
    EXPECT_TRUE(hud()->getBuySuccessFlyDeductDiamond());
    EXPECT_EQ(sprintSeconds(), -1);
    frames(211);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_FALSE(hud()->getBuySuccessFlyDeductDiamond());
    EXPECT_EQ(sprintSeconds(), 4);
    // The balance is looked at again because the start of the sprint must not charge a second
    // time.
    EXPECT_EQ(GamedataUI::getInstance()->getDiamondNum(), 95);
}

TEST_F(GameUiLayerTest, PetThreeInAnySlotPutsTheFreeLabelOnTheSprintButtonButNotInTheTutorial) {
    for (int slot : {0, 5}) {
        // Clears the slots for each round, so that the pet stands in the tested slot alone. -1
        // means an empty slot.
        std::fill(std::begin(Global::getInstance()->petSlot), std::end(Global::getInstance()->petSlot), -1);
        Global::getInstance()->petSlot[slot] = 3;
        matchRun();
        EXPECT_TRUE(hud()->getFreeFont()) << slot;
        engine::Node* label = hud()->getChildByTag(GameUiLayer::TagFreeFont);
        ASSERT_NE(label, nullptr);
        engine::ui::Widget* button = widget("Button_sprint");
        EXPECT_EQ(label->getPosition().x, button->getPosition().x);
        // The label sits half the button's height above the button's position and follows its
        // horizontal place.
        EXPECT_EQ(label->getPosition().y, button->getPosition().y + button->getBoundingBox().size.height / 2);
    }
    // Pet 3 is still in slot 5 here, so the missing label is due to the tutorial and not to the
    // slots.
    freshRun(0, Adventure);
    EXPECT_FALSE(hud()->getFreeFont());
    // The slots live in a singleton, so they are emptied again for the tests that follow.
    std::fill(std::begin(Global::getInstance()->petSlot), std::end(Global::getInstance()->petSlot), -1);
}

// ---- Pause ----

TEST_F(GameUiLayerTest, ThePauseButtonPausesTheRunAndTheHudAndOpensTheDialog) {
    GameScene* scene = matchRun();
    // The tip is opened before the pause, as its fade is the clock to be watched.
    hud()->uiPropsTips(2);
    tapWidget("Button_pause");
    EXPECT_TRUE(scene->getGamePause());
    auto* dialog = dynamic_cast<PauseLayer*>(hud()->getChildByTag(GameUiLayer::TagPause));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 4);
    EXPECT_FALSE(engine::Director::instance().getScheduler().isUpdateScheduled(hud()));
    EXPECT_TRUE(hud()->getSprintArmature()->getAnimation()->isPaused());
    // The tip's fade stands still with the run.
    frames(120);
    // In a running game the tip would have been gone after about 73 frames. After 120 it is still
    // at full strength, so its fade has stopped with the display.
    EXPECT_EQ(widget("Image_huodedaoju", hud())->getOpacity(), 255);
}

// ---- Displays ----

TEST_F(GameUiLayerTest, TheAdventureBarFollowsTheDistanceAndIsFullWithZeroAtTheEnd) {
    // Checks the progress display of an adventure run at the start, halfway and at the full
    // length. The percentage is the metres run times 100 divided by the level's length and cut to
    // a whole number; the label shows 1 where the bar stands at 0.
    adventureRun();
    GameLayer* layer = play();
    withoutHero();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_10"));
    ASSERT_NE(bar, nullptr);
    const int length = layer->getLevelDistance();
    ASSERT_GT(length, 0);
    EXPECT_FALSE(shows("Image_percent"));
    // Metres run -> bar and label.
    const std::vector<std::tuple<int, int, int>> rows = {
        {0, 0, 1},
        {length / 2, static_cast<int>(static_cast<double>(length / 2) * 100.0 / length),
         static_cast<int>(static_cast<double>(length / 2) * 100.0 / length)},
        {length, 100, 100},
    };
    for (const auto& [metres, percent, label] : rows) {
        layer->setMapEnd(false);
        hud()->setBar();
        // Frames stand still here: set the scroll, then one display pass.
        while (layer->getMapDistance() < metres) layer->update(0);
        // A display pass with no time elapsed is enough, because the values come from the distance
        // and not from the clock. The scroll above likewise moves on by calls and not by elapsed
        // time.
        hud()->update(0);
        EXPECT_EQ(bar->getPercent(), percent) << metres;
        EXPECT_EQ(text("AtlasLabel_num_percent"), std::to_string(label)) << metres;
        EXPECT_EQ(text("AtlasLabel_num_Remind"), std::to_string(length - layer->getMapDistance())) << metres;
    }
    // At the end mark the bar is full, but the label shows 0, unlike the 100 it shows when the
    // distance alone is complete.
    layer->setMapEnd(true);
    hud()->update(0);
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "0");
}

TEST_F(GameUiLayerTest, AZeroLengthLevelNeverDividesByZero) {
    adventureRun();
    GameLayer* layer = play();
    withoutHero();
    // Takes the length away after the run is built, so the next display pass meets a divisor of 0.
    // It must give the values of a run at its start.
    layer->setLevelDistance(0);
    hud()->update(0);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_10"));
    EXPECT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "1");
    frames(10);
    // Once the run has moved on, a level of no length counts as complete.
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "100");
}

TEST_F(GameUiLayerTest, TheAdventureShowsScoreTargetsAndMissionAndTheMarksStay) {
    adventureRun(1);
    withoutHero();
    Global* global = Global::getInstance();
    frames(1);
    EXPECT_EQ(text("AtlasLabel_num04"), std::to_string(global->getTargetScore()));
    EXPECT_EQ(text("AtlasLabel_num06"), std::to_string(global->getMissionResultValue()));
    EXPECT_EQ(text("AtlasLabel_num03"), std::to_string(play()->getLastGameScore()));
    const int type = static_cast<int>(global->getTargetType());
    // Exactly one mission picture may show, the one whose index equals the type of the level's
    // target.
    for (int i = 0; i < GameUiLayer::kMissionImageCount; ++i) {
        EXPECT_EQ(shows(GameUiLayer::kMissionImages[i]), i == type) << i;
    }
    EXPECT_FALSE(shows("Image_wancheng1"));
    EXPECT_FALSE(shows("Image_wancheng2"));
    // Fills both conditions to exactly their targets, which is enough: reaching the value counts,
    // and it need not be passed.
    global->missionCount[type] = static_cast<float>(global->getMissionResultValue());
    play()->setCoinScore(global->getTargetScore());
    frames(1);
    EXPECT_EQ(text("AtlasLabel_num05"), std::to_string(global->getMissionResultValue()));
    EXPECT_TRUE(shows("Image_wancheng1"));
    EXPECT_TRUE(shows("Image_wancheng2"));
    // Both values fall back to 0 to show that a mark, once given, does not go away with the value
    // behind it.
    global->missionCount[type] = 0;
    play()->setCoinScore(0);
    frames(1);
    EXPECT_TRUE(shows("Image_wancheng1"));
    EXPECT_TRUE(shows("Image_wancheng2"));
    EXPECT_TRUE(shows("Image_maoxian"));
    EXPECT_FALSE(shows("Image_zhengbasai"));
    EXPECT_TRUE(shows("Image_distanceRemind"));
}

TEST_F(GameUiLayerTest, TheCompetitionShowsDistanceScoreAndTheBonusTrigger) {
    matchRun();
    GameLayer* layer = play();
    withoutHero();
    EXPECT_TRUE(shows("Image_zhengbasai"));
    EXPECT_FALSE(shows("Image_maoxian"));
    EXPECT_FALSE(shows("Image_distanceRemind"));
    frames(1);
    EXPECT_EQ(text("AtlasLabel_num01"), std::to_string(layer->getLastMapDistance()));
    EXPECT_EQ(text("AtlasLabel_num02"), std::to_string(layer->getLastGameScore()));
    // The label starts at 1 and not at 0, as in an adventure run.
    EXPECT_EQ(text("AtlasLabel_num_percent"), "1");
    // 350 m of bonus distance: half the bar.
    layer->setMapOffsetXRewardLevel(350 * 40);
    // The frame adds 7 units to 14000, which is still 350 whole metres, so 350 of 700 gives 50.
    frames(1);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "50");
    // 700 m in frenzy: full, but no stage; the first frame after the frenzy starts it.
    layer->setCrazyBlasting(true);
    layer->setMapOffsetXRewardLevel(700 * 40 - 7);
    frames(1);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "100");
    EXPECT_FALSE(hud()->getUiRewardLevel());
    layer->setCrazyBlasting(false);
    // The distance moves on to 28007 units, which is still metre 700. The stage can therefore
    // start now, one frame after the frenzy.
    frames(1);
    EXPECT_TRUE(hud()->getUiRewardLevel());
    // The stage: the bar drains 4 a frame from the switch in.
    frames(13);
    EXPECT_TRUE(layer->getRewardLevel());
    EXPECT_LT(std::stoi(text("AtlasLabel_num_percent")), 100);
    // At 4 a frame a full bar is empty after 25 frames, so these 30 are enough.
    frames(30);
    EXPECT_EQ(text("AtlasLabel_num_percent"), "0");
}

TEST_F(GameUiLayerTest, PastSevenHundredInFrenzyTheNextChanceIsAt1400) {
    matchRun();
    GameLayer* layer = play();
    withoutHero();
    layer->setCrazyBlasting(true);
    // Metre 701 is already past the trigger. When the frenzy ends, the start is missed, the bar
    // begins again near zero and the label shows its smallest value, 1.
    layer->setMapOffsetXRewardLevel(701 * 40);
    frames(1);
    layer->setCrazyBlasting(false);
    frames(1);
    EXPECT_FALSE(hud()->getUiRewardLevel());
    EXPECT_EQ(text("AtlasLabel_num_percent"), "1");
    // One frame before metre 1400, the second multiple of 700, where the next stage starts.
    layer->setMapOffsetXRewardLevel(1400 * 40 - 7);
    frames(1);
    EXPECT_TRUE(hud()->getUiRewardLevel());
}

TEST_F(GameUiLayerTest, TheTutorialShowsNothingOfTheRun) {
    freshRun(0, Adventure);
    EXPECT_FALSE(shows("Image_maoxian"));
    EXPECT_FALSE(shows("Image_zhengbasai"));
    EXPECT_FALSE(shows("Image_tishi"));
    EXPECT_FALSE(shows("Image_progressBar_bg"));
    EXPECT_FALSE(shows("Button_sprint"));
    EXPECT_FALSE(shows("Image_up"));
    EXPECT_FALSE(shows("Image_down"));
    // A second of running and a call for a tip give the display every chance to change; the labels
    // must still read 0 and no tip may be recorded.
    frames(60);
    hud()->uiPropsTips(1);
    for (const char* label : {"AtlasLabel_num01", "AtlasLabel_num02", "AtlasLabel_num03", "AtlasLabel_num05",
                              "AtlasLabel_num_percent"}) {
        EXPECT_EQ(text(label), "0") << label;
    }
    EXPECT_EQ(hud()->getShownTip(), -1);
    EXPECT_FALSE(shows("Image_distanceRemind"));
    // The jump button is not just unseen. It takes no touches until a tutorial step enables it.
    EXPECT_FALSE(widget("Button_up")->isTouchEnabled());
}

TEST_F(GameUiLayerTest, TheBonusTipShowsSixSecondsAndFadesOutInPlace) {
    BuffTime buff;
    buff.scorePercent = 15.7f;
    buff.coinPercent = 8.2f;
    GamedataUI::getInstance()->settotalbufftime(buff);
    // The course's spirit balls bring pets: met before, they stop nothing.
    for (int pet = 0; pet <= 5; ++pet) GamedataUI::getInstance()->setPetTeach(pet, true);
    matchRun();
    // The bonus values are cut and not rounded, so 15.7 is shown as 15.
    EXPECT_EQ(text("AtlasLabel_defenTS"), "15");
    EXPECT_EQ(text("AtlasLabel_jiabiTS"), "8");
    engine::ui::Widget* tip = widget("Image_tishi");
    frames(359);
    EXPECT_EQ(tip->getOpacity(), 255);
    // 359 frames are one short of the 6 seconds, and by frame 391 the tip is clear. It is still
    // marked visible, since this tip fades and is not hidden.
    frames(32);
    EXPECT_EQ(tip->getOpacity(), 0);
    EXPECT_TRUE(tip->isVisible());
}

TEST_F(GameUiLayerTest, ItemTipsShowTheirPictureAndFadeAfterOneSecond) {
    matchRun();
    const std::vector<std::pair<int, const char*>> rows = {
        {0, "Image_bianda"}, {5, "Image_hudun"}, {8, "Image_jinglingqiu"}, {9, "Image_baoxiangTB"}};
    for (const auto& [index, name] : rows) {
        // The calls follow each other without a frame between them. A new tip has to replace the
        // one before at once and stand at full strength.
        hud()->uiPropsTips(index);
        EXPECT_EQ(hud()->getShownTip(), index);
        EXPECT_TRUE(shows(name));
        EXPECT_EQ(widget("Image_huodedaoju")->getOpacity(), 255);
    }
    // Counted from the last of the four tips: full strength after 59 frames, clear after 73.
    frames(59);
    EXPECT_EQ(widget("Image_huodedaoju")->getOpacity(), 255);
    frames(14);
    EXPECT_EQ(widget("Image_huodedaoju")->getOpacity(), 0);
    // Outside 0..9: one line, nothing changes.
    hud()->uiPropsTips(10);
    hud()->uiPropsTips(-1);
    // Both calls lie just outside the range, and the last valid tip, 9, stays recorded.
    EXPECT_EQ(hud()->getShownTip(), 9);
}

TEST_F(GameUiLayerTest, TheChestTipShowsTwoSeconds) {
    matchRun();
    hud()->setBoxImage();
    EXPECT_TRUE(shows("Image_ZBXtishi"));
    EXPECT_FALSE(shows("Image_baoxiang"));
    // The 2 seconds end at frame 120, so the picture is still there after 119 frames and hidden
    // after 121.
    frames(119);
    EXPECT_TRUE(shows("Image_ZBXtishi"));
    frames(2);
    EXPECT_FALSE(shows("Image_ZBXtishi"));
}

TEST_F(GameUiLayerTest, ARunStartResetsTheReviveCount) {
    // A leftover count of 3 would make the first revive of the new run cost 60. The start of a run
    // has to bring it back to 0.
    GamedataUI::getInstance()->setfuhuo(3);
    matchRun();
    EXPECT_EQ(GamedataUI::getInstance()->getfuhuo(), 0);
}


// ---- Tutorial prompts ----

// The tutorial run on level 0's own course: its pick-ups stop the run, one
// step each, and the HUD's controls release them.
class TutorialPromptTest : public hudtest::HudTest {
protected:
    // Starts a tutorial run and makes sure that the scene really is in teaching mode, as the steps
    // depend on it.
    GameScene* tutorial() {
        GameScene* scene = freshRun(0, Adventure);
        EXPECT_TRUE(scene->getTeachLv());
        return scene;
    }
    // Runs frames until the course's next pick-up has stopped the run at that step.
    static bool reachStep(int step) {
        GameScene* scene = Global::getInstance()->gameScene;
        // Gives up after 6 seconds of frames, so a step that does not come fails the test and does
        // not hang it. The result also asks for the pause, because a step has begun only when the
        // run stands still.
        for (int i = 0; i < 60 * 6 && scene->getTeachLvIndex() != step; ++i) frames(1);
        return scene->getTeachLvIndex() == step && scene->getGamePause();
    }
    static engine::ui::Widget* button(const char* name) { return widget(name, hud()); }
    // Steps 1 to 4 released by their own buttons.
    static void releaseFirstFour() {
        // A failed ASSERT leaves just this helper and not the test that called it. The caller
        // therefore checks for step 5 itself before going on.
        ASSERT_TRUE(reachStep(1));
        tapWidget("Button_down");
        for (int step = 2; step <= 4; ++step) {
            ASSERT_TRUE(reachStep(step)) << step;
            tapWidget("Button_up");
        }
    }
    static bool overlaysShown() {
        GameScene* scene = Global::getInstance()->gameScene;
        return scene->getChildByTag(GameScene::TagTeachSprite) && scene->getChildByTag(GameScene::TagTeachDimmer);
    }
};

TEST_F(TutorialPromptTest, BeforeTheFirstStepOnlyThePauseButtonIsWired) {
    GameScene* scene = tutorial();
    EXPECT_EQ(scene->getTeachLvIndex(), 0);
    EXPECT_FALSE(button("Button_up")->isTouchEnabled());
    // The slide button has no handler yet: a tap changes nothing.
    const HeroState before = hero()->getCurrentState();
    // The button is there and can be tapped, but the hero's state has to stay the same until step
    // 1 comes.
    tapWidget("Button_down");
    EXPECT_EQ(hero()->getCurrentState(), before);
    ASSERT_TRUE(reachStep(1));
    EXPECT_TRUE(shows("Image_down"));
    EXPECT_FALSE(shows("Image_up"));
    EXPECT_TRUE(overlaysShown());
}

TEST_F(TutorialPromptTest, StepOneIsReleasedByTheSlideButtonWhichSlidesAtOnceAndStandsUpOnLettingGo) {
    GameScene* scene = tutorial();
    ASSERT_TRUE(reachStep(1));
    hold("Button_down");
    // A released step keeps its number with a minus sign, so a step that is done can be told from
    // one that is waiting.
    EXPECT_EQ(scene->getTeachLvIndex(), -1);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_FALSE(overlaysShown());
    EXPECT_EQ(hero()->getCurrentState(), StateCrouch);
    EXPECT_FLOAT_EQ(widget("Image_down", hud())->getScale(), 0.55f);
    release("Button_down");
    EXPECT_FLOAT_EQ(widget("Image_down", hud())->getScale(), 0.5f);
    EXPECT_TRUE(hero()->getIsCanStand());
    // Letting go allows the hero to stand at once, and the change back to running follows within
    // the next frames.
    frames(2);
    EXPECT_EQ(hero()->getCurrentState(), StateRun);
    EXPECT_TRUE(button("Button_down")->isTouchEnabled());
}

// The slide button pressed before the pick-up and let go while step 1 waits,
// on the button or after sliding off it: the let-go releases the step and
// the button goes dead.
TEST_F(TutorialPromptTest, ASlideHeldIntoStepOneIsReleasedByTheLetGoOnOrOffTheButton) {
    for (bool offTheButton : {false, true}) {
        GameScene* scene = tutorial();
        frames(30);
        ASSERT_EQ(scene->getTeachLvIndex(), 0);
        const engine::Vec2 at = centreOf(button("Button_down"));
        // The finger goes down while no step is waiting and stays down through the pick-up, so the
        // step begins with a touch already in progress.
        touch(engine::TouchPhase::Began, at);
        ASSERT_TRUE(reachStep(1)) << offTheButton;
        const engine::Vec2 away{400, 300};
        if (offTheButton) touch(engine::TouchPhase::Moved, away);
        touch(engine::TouchPhase::Ended, offTheButton ? away : at);
        EXPECT_EQ(scene->getTeachLvIndex(), -1) << offTheButton;
        EXPECT_FALSE(scene->getGamePause()) << offTheButton;
        EXPECT_FALSE(overlaysShown()) << offTheButton;
        // In contrast to a press made during the step, the button no longer takes touches after
        // this release.
        EXPECT_FALSE(button("Button_down")->isTouchEnabled()) << offTheButton;
    }
}

TEST_F(TutorialPromptTest, JumpStepsGiveOneJumpEachAndTheDoubleJumpStepADoubleJump) {
    struct Row {
        int step;
        HeroState state;
        bool upStaysLive;
        float imageUpScale;
    };
    // Steps 2 and 3 switch the jump button off as soon as they are released, so its picture is
    // back at its normal size although the finger is still down. After step 4 the button stays
    // live and the picture stays enlarged until the let-go.
    const Row rows[] = {{2, StateJump, false, 0.5f}, {3, StateJump, false, 0.5f}, {4, StateDoubleJump, true, 0.55f}};
    GameScene* scene = tutorial();
    ASSERT_TRUE(reachStep(1));
    tapWidget("Button_down");
    for (const Row& row : rows) {
        ASSERT_TRUE(reachStep(row.step)) << row.step;
        EXPECT_TRUE(shows("Image_up"));
        EXPECT_TRUE(button("Button_up")->isTouchEnabled()) << row.step;
        // The slide button does nothing while a jump step waits.
        tapWidget("Button_down");
        EXPECT_EQ(scene->getTeachLvIndex(), row.step);
        EXPECT_TRUE(scene->getGamePause());
        // Held and not tapped, so that the button can be looked at between the press and the
        // let-go.
        hold("Button_up");
        EXPECT_EQ(scene->getTeachLvIndex(), -row.step);
        EXPECT_FALSE(scene->getGamePause());
        EXPECT_FALSE(overlaysShown());
        EXPECT_EQ(hero()->getCurrentState(), row.state) << row.step;
        EXPECT_EQ(button("Button_up")->isTouchEnabled(), row.upStaysLive) << row.step;
        EXPECT_FLOAT_EQ(widget("Image_up", hud())->getScale(), row.imageUpScale) << row.step;
        release("Button_up");
    }
    // The double-jump step leaves the full-screen touch for the rest of the run.
    EXPECT_EQ(hud()->getTeachTouchCount(), 1);
}

TEST_F(TutorialPromptTest, StepsFiveAndSixGoOnAtATouchAnywhereAndThenBothButtonsWork) {
    GameScene* scene = tutorial();
    // Step 5 is reached by playing the first four in order, as each step is waited for after the
    // one before has been released.
    releaseFirstFour();
    ASSERT_TRUE(reachStep(5));
    EXPECT_FALSE(button("Button_up")->isTouchEnabled());
    EXPECT_TRUE(button("Button_down")->isTouchEnabled());
    // The middle of the screen is away from both buttons, so it is the full-screen touch that
    // answers.
    tap({400, 240});
    EXPECT_EQ(scene->getTeachLvIndex(), -5);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_FALSE(overlaysShown());
    ASSERT_TRUE(reachStep(6));
    EXPECT_FALSE(button("Button_up")->isTouchEnabled());
    EXPECT_FALSE(button("Button_down")->isTouchEnabled());
    // On a dead button the touch reaches the full-screen touch below it.
    tapWidget("Button_up");
    EXPECT_EQ(scene->getTeachLvIndex(), -6);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_TRUE(button("Button_up")->isTouchEnabled());
    EXPECT_TRUE(button("Button_down")->isTouchEnabled());
    // The press that ended step 6 went to the full-screen touch and gave no jump. After a second
    // of running the same button makes the hero jump.
    frames(60);
    hold("Button_up");
    EXPECT_EQ(hero()->getCurrentState(), StateJump);
}

TEST_F(TutorialPromptTest, WhileAStepWaitsThePauseButtonDoesNothing) {
    GameScene* scene = tutorial();
    ASSERT_TRUE(reachStep(1));
    // The run is already paused by the step. A dialog on top would bring a second pause with its
    // own way back, so the step has to stay exactly as it was.
    tapWidget("Button_pause");
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagPause), nullptr);
    EXPECT_EQ(scene->getTeachLvIndex(), 1);
    EXPECT_TRUE(scene->getGamePause());
}

// Slow motion, the frenzy and the course's end make the tutorial's buttons
// do nothing, also for a waiting step.
TEST_F(TutorialPromptTest, SlowMotionFrenzyAndTheCourseEndHoldTheTutorialButtons) {
    const char* const cases[] = {"slow motion", "frenzy", "map end"};
    for (const char* c : cases) {
        GameScene* scene = tutorial();
        ASSERT_TRUE(reachStep(1)) << c;
        // Step 1 is released normally, before the hindrance is set, so that the test can watch a
        // jump step that is already waiting.
        tapWidget("Button_down");
        ASSERT_TRUE(reachStep(2)) << c;
        const std::string name = c;
        if (name == "slow motion") {
            // Sets the time scale itself and not through the scene, so the buttons are expected to
            // judge slow motion by the scheduler.
            engine::Director::instance().getScheduler().setTimeScale(0.2);
        } else if (name == "frenzy") {
            play()->setCrazyBlasting(true);
        } else {
            play()->setMapEnd(true);
        }
        tapWidget("Button_up");
        EXPECT_EQ(scene->getTeachLvIndex(), 2) << c;
        EXPECT_TRUE(scene->getGamePause()) << c;
        // The scheduler belongs to the director and outlives the run, so its speed is put back
        // before the next case starts.
        engine::Director::instance().getScheduler().setTimeScale(1.0);
        play()->setCrazyBlasting(false);
    }
}

TEST_F(TutorialPromptTest, APetsFirstMeetingStopsTheRunOnceUntilATouchAnywhere) {
    GameScene* scene = adventureRun(1);
    GamedataUI* profile = GamedataUI::getInstance();
    ASSERT_FALSE(profile->getPetTeach(2));
    hud()->teachPet(2);
    // The pet is marked as met when the lesson opens and not when the touch ends it.
    EXPECT_TRUE(profile->getPetTeach(2));
    EXPECT_EQ(scene->getTeachLvIndex(), 9);
    EXPECT_TRUE(scene->getGamePause());
    EXPECT_TRUE(hud()->isPausedByHud());
    EXPECT_TRUE(overlaysShown());
    // The HUD is paused for it, and its full-screen touch still hears the touch.
    tap({400, 240});
    EXPECT_EQ(scene->getTeachLvIndex(), -9);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_FALSE(overlaysShown());
    // This lesson ends straight into the run, unlike the pause dialog and the sprint offer, which
    // go through a countdown.
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    hud()->teachPet(2);
    EXPECT_EQ(scene->getTeachLvIndex(), -9);
    EXPECT_FALSE(scene->getGamePause());
    // The second call adds no further full-screen touch, so the one from the first meeting is
    // still the only one.
    EXPECT_EQ(hud()->getTeachTouchCount(), 1);
}

TEST_F(TutorialPromptTest, OneTouchSeenByTwoFullScreenTouchesEndsTheWaitingMeetingOnce) {
    GameScene* scene = adventureRun(1);
    hud()->teachPet(0);
    tap({400, 240});
    hud()->teachPet(1);
    // The full-screen touch of the first meeting stays after its lesson, so the second meeting
    // adds another one and a single tap reaches both.
    ASSERT_EQ(hud()->getTeachTouchCount(), 2);
    EXPECT_EQ(scene->getTeachLvIndex(), 8);
    tap({400, 240});
    // The index is turned negative once. If both touches acted, the sign could change twice and
    // the lesson would seem to be waiting again.
    EXPECT_EQ(scene->getTeachLvIndex(), -8);
    EXPECT_FALSE(scene->getGamePause());
}

TEST_F(TutorialPromptTest, TheTutorialRunMeetsNoPetAndPetsOutsideZeroToFiveHaveNone) {
    GameScene* scene = tutorial();
    hud()->teachPet(1);
    // The refused lesson must not mark the pet as met, so that it can still be shown in a later
    // run.
    EXPECT_FALSE(GamedataUI::getInstance()->getPetTeach(1));
    EXPECT_EQ(scene->getTeachLvIndex(), 0);
    EXPECT_FALSE(scene->getGamePause());
    adventureRun(1);
    // 6 is the first number past the pets that have a lesson. Neither the index nor the number of
    // full-screen touches may change.
    hud()->teachPet(6);
    EXPECT_EQ(Global::getInstance()->gameScene->getTeachLvIndex(), 0);
    EXPECT_EQ(hud()->getTeachTouchCount(), 0);
}

// The buttons went with the layout: the step prompts must touch none of them
// (the sanitizer sees any use).
TEST_F(TutorialPromptTest, WithoutTheLayoutTheTeachSetsTouchNoWidget) {
    GameScene* scene = tutorial();
    // Takes the whole layout out while the display itself lives on, so any button it still
    // remembers is gone.
    hud()->removeChildByTag(GameUiLayer::TagBottom);
    frames(1);
    // The prompts are called directly, without waiting for their pick-ups, since the run could not
    // get through the steps without buttons. The index must still be 0 afterwards, so none of the
    // calls starts a step by itself.
    for (void (GameUiLayer::*set)() : {&GameUiLayer::teachSet1, &GameUiLayer::teachSet2, &GameUiLayer::teachSet4,
                                       &GameUiLayer::teachSet5, &GameUiLayer::teachSet6}) {
        (hud()->*set)();
    }
    EXPECT_EQ(widget("Button_up", hud()), nullptr);
    EXPECT_EQ(scene->getTeachLvIndex(), 0);
}

} // namespace
