/*
 * Checks the question that offers a new player the tutorial when level 1 is tapped on the level
 * map. The fixture routes the menus' hooks to the real dialog and run scene, and asked() walks the
 * player's path: raise the tutorial flag, open the hub on the level map, tap the level, wait for
 * the pop-in. No leads to the pre-run screen and OK into the tutorial run, both 0.3 s after the
 * tap. The exits are bracketed by frame counts at 1/60 s, and WeakRefs show that the dialog is
 * freed afterwards.
 */
#include "runui/TeachTip.h"

#include "engine/armature/Armature.h"
#include "menus/LevelSelection.h"
#include "menus/StartLayer.h"
#include "run/GameScene.h"
#include "tests/menus/MenusTestFixture.h"

namespace {

class TeachTipTest : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        for (const char* a : {"xiaozhidaiji", "Alive"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }
        // The two casts to the base classes match what the menus handle; the tests cast back to
        // TeachTip and GameScene to prove which object arrived.
        MenuHooks::createTeachTip = [] { return static_cast<engine::Node*>(TeachTip::createLayer()); };
        MenuHooks::createRunScene = [] { return static_cast<engine::Scene*>(GameScene::create()); };
    }

    // A new player taps level 1 on the level map; the question has popped in.
    TeachTip* asked() {
        // Without this flag raised the tap would not count as a new player's; it reads false again
        // as soon as the question has been shown.
        profile()->Setisteach(true);
        hub_ = runHub(true);
        levelMap_ = dynamic_cast<LevelSelection*>(hub_->getChildByTag(ViewLevelMap));
        EXPECT_NE(levelMap_, nullptr);
        // The EXPECT above does not stop the helper, so it returns before using a null level map;
        // the callers assert the result.
        if (!levelMap_) return nullptr;
        tap("Button_level01");
        TeachTip* tip = nullptr;
        // The dialog is found by its type among the level map's children, and it is there straight
        // after the tap, before a frame has run.
        for (engine::Node* child : levelMap_->getChildren()) {
            if (auto* t = dynamic_cast<TeachTip*>(child)) tip = t;
        }
        // About 0.37 s, which is past the end of the pop-in.
        frames(22);
        return tip;
    }

    static engine::Node* root(TeachTip* tip) { return tip->getChildByName("Panel_teachtip"); }

    // Both pointers are set by asked() and owned by the scene tree, so they may not be used once
    // the hub or the level map is gone.
    StartSceneNEW* hub_ = nullptr;
    LevelSelection* levelMap_ = nullptr;
};

TEST_F(TeachTipTest, TheLevelMapShowsTheQuestionOverItself) {
    // Index 0 is level 1, and true means that it is open.
    profile()->setLv_lock(0, true);
    TeachTip* tip = asked();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(profile()->isTeach());
    EXPECT_EQ(tip->getLocalZOrder(), 5);
    EXPECT_TRUE(tip->holdsOwnReference());
    engine::Node* dimmer = tip->getChildByTag(TeachTip::TagDimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    // The dimmer at 0 lies under the panel at 1, inside a dialog that itself sits at 5 on the
    // level map.
    EXPECT_EQ(dimmer->getLocalZOrder(), 0);
    engine::Node* panel = root(tip);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(400, 240));
    // The pop-in has ended at its normal size.
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    // The figure is reached through a holder node, so its position of (325, -65) is relative to
    // that holder and not to the panel.
    auto* figure = dynamic_cast<engine::Armature*>(panel->getChildByTag(TeachTip::TagFigureHolder)->getChildByTag(TeachTip::TagFigure));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), "xiaoxiadaiji");
    EXPECT_EQ(figure->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(figure->getPosition(), engine::Vec2(325, -65));
    EXPECT_FLOAT_EQ(figure->getScale(), 1.6f);
    EXPECT_EQ(figure->getLocalZOrder(), 4);
    // The level's button below it gets nothing.
    tap(find("Button_level01"));
    EXPECT_EQ(hub_->getChildByTag(ViewStart), nullptr);
}

TEST_F(TeachTipTest, PressedButtonsGrowAndAReleaseAwayDoesNothing) {
    TeachTip* tip = asked();
    ASSERT_NE(tip, nullptr);
    for (const char* name : {"Button_OK", "Button_NO"}) {
        SCOPED_TRACE(name);
        engine::Node* button = find(name);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getScale(), TeachTip::kNormalScale);
        const engine::Vec2 p = centreOf(button);
        touch(engine::TouchPhase::Began, p);
        // A press adds 0.02 to the normal 0.8, and letting go takes it back.
        EXPECT_FLOAT_EQ(button->getScale(), 0.82f);
        touch(engine::TouchPhase::Moved, {400, 460});
        touch(engine::TouchPhase::Ended, {400, 460});
        EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    }
    EXPECT_FALSE(tip->isLeaving());
    // 0.5 s is longer than the 0.3 s of a leave, so an exit started by mistake would have replaced
    // the level map by now.
    frames(30);
    EXPECT_EQ(hub_->getChildByTag(ViewLevelMap), levelMap_);
}

TEST_F(TeachTipTest, NoSlidesAwayAndOpensThePreRunScreenAt03Seconds) {
    struct Row {
        bool levelOneOpen;
        // With level 1 open the level id becomes 1; with it locked the id set beforehand, 2,
        // stays. The profile's level goes from 5 to 1 in both rows.
        int levelId;
    } rows[] = {{true, 1}, {false, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.levelOneOpen);
        // Each row builds its own hub, so the director is reset first and nothing of the previous
        // row's scene takes part.
        engine::Director::instance().reset();
        profile()->setLv_lock(0, row.levelOneOpen);
        profile()->setlevel(5);
        Global::getInstance()->setLevelId(2);
        TeachTip* tip = asked();
        ASSERT_NE(tip, nullptr);
        engine::WeakRef<TeachTip> weak(tip);
        engine::Node* panel = root(tip);
        // The result is dropped on purpose: it takes out the earlier sounds, so the next call
        // holds just the click of No.
        sounds();
        tap("Button_NO");
        EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
        EXPECT_EQ(profile()->getlevel(), 1);
        EXPECT_EQ(Global::getInstance()->getLevelId(), row.levelId);
        // 12 frames, 0.2 s, see the panel risen by 800; with 5 more it is frame 17 and the pre-run
        // screen is not open yet, and frame 18, at 0.3 s, opens it.
        frames(12);
        EXPECT_FLOAT_EQ(panel->getPosition().y, 240 + 800);
        frames(5);
        EXPECT_EQ(hub_->getChildByTag(ViewStart), nullptr);
        frames(1);
        ASSERT_NE(hub_->getChildByTag(ViewStart), nullptr);
        EXPECT_EQ(hub_->getChildByTag(ViewStart)->getClassName(), "StartLayer");
        EXPECT_EQ(hub_->getChildByTag(ViewLevelMap), nullptr);
        // The level map took the dialog with it, extra reference and all.
        frames(1);
        EXPECT_TRUE(weak.expired());
    }
}

TEST_F(TeachTipTest, OkStartsTheTutorialRunWithoutItemsThroughA2SecondFade) {
    Global* global = Global::getInstance();
    // Match and slots of 1 differ from the tutorial's values, so Adventure and -1 below show that
    // OK has set them.
    global->setGameMode(Match);
    for (int& slot : global->propSlot) slot = 1;
    TeachTip* tip = asked();
    ASSERT_NE(tip, nullptr);
    engine::WeakRef<TeachTip> weak(tip);
    engine::WeakRef<StartSceneNEW> hub(hub_);
    tap("Button_OK");
    // A second tap during the slide starts no second way out.
    tap("Button_NO");
    // One frame short of 0.3 s the hub is still the running scene; on the next one the run takes
    // over and the hub becomes the outgoing scene.
    frames(17);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), hub.get());
    frames(1);
    engine::Director& director = engine::Director::instance();
    ASSERT_NE(dynamic_cast<GameScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(director.getOutgoingScene(), hub.get());
    EXPECT_EQ(global->getLevelId(), 0);
    EXPECT_EQ(global->getGameMode(), Adventure);
    for (int slot : global->propSlot) EXPECT_EQ(slot, -1);
    // The fade lasts 120 frames: 119 are still inside it, 121 are past it, and one more frees the
    // hub and the dialog.
    frames(119);
    EXPECT_TRUE(director.isInTransition());
    frames(2);
    EXPECT_FALSE(director.isInTransition());
    frames(1);
    EXPECT_TRUE(hub.expired());
    EXPECT_TRUE(weak.expired());
}

TEST_F(TeachTipTest, AMissingLayoutShowsNothingAndSaysSoOnce) {
    engine::FileUtils::instance().setAssetRoot(dir_.string());
    std::vector<std::string> lines;
    engine::setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(TeachTip::createLayer(), nullptr);
    // Taken off before the ASSERT, because the hook refers to the local vector.
    engine::setLogHook(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TeachTip_1.json"), std::string::npos) << lines[0];
}

} // namespace
