/*
 * Checks the dialog that the hub shows after a finished tutorial run: its look, its pressed
 * buttons and its two ways out, to the level map or into another tutorial run. The shown helper
 * raises the profile flag, runs the hub and waits for the pop-in, so a test begins with a dialog
 * at rest. The exits are timed in frames of 1/60 s, with a check one frame before the change and
 * one on it. WeakRefs then tell whether the dialog, and the hub where it is replaced, have really
 * been freed.
 */
#include "runui/TeachFinish.h"

#include "engine/armature/Armature.h"
#include "menus/LevelSelection.h"
#include "run/GameScene.h"
#include "tests/menus/MenusTestFixture.h"

namespace {

class TeachFinishTest : public menustest::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Each name gets the suffix .ExportJson and is registered before the dialog is built, as
        // its two armatures play movements from this data. A failed ASSERT in SetUp keeps the test
        // body from running.
        for (const char* a : {"xiaozhidaiji", "Alive"}) {
            ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(std::string(a) + ".ExportJson"));
        }
    }

    // The hub after a tutorial run that reached its end; the dialog has popped in.
    TeachFinish* shown() {
        // Has to be raised before the hub runs; once the dialog is up the flag reads false again,
        // so one finished tutorial shows it once.
        profile()->showTeachFinish = true;
        hub_ = runHub(false);
        auto* dialog = dynamic_cast<TeachFinish*>(hub_->getChildByTag(TeachFinish::TagInHub));
        // 22 frames, about 0.37 s, carry the pop-in to its end at scale 1.
        frames(22);
        return dialog;
    }

    static engine::Node* root(TeachFinish* dialog) { return dialog->getChildByName("Panel_teachfinish"); }

    // Set by shown() and not owned here. The Again test outlives the hub and therefore watches it
    // through a WeakRef.
    StartSceneNEW* hub_ = nullptr;
};

TEST_F(TeachFinishTest, TheHubShowsItBlackWithTheFigureAndTheGlow) {
    TeachFinish* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(profile()->showTeachFinish);
    EXPECT_EQ(dialog->getLocalZOrder(), 1);
    // The dialog holds an extra reference while it is up; the tests that leave it check that this
    // reference is given back.
    EXPECT_TRUE(dialog->holdsOwnReference());
    engine::Node* dimmer = dialog->getChildByTag(TeachFinish::TagDimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 255);
    engine::Node* panel = root(dialog);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(400, 240));
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    // Order 5 puts these two children above the figure at 4 and the glow at 1.
    for (int tag : {4, 5}) EXPECT_EQ(panel->getChildByTag(tag)->getLocalZOrder(), 5) << tag;

    struct Row {
        int tag;
        const char* movement;
        engine::Vec2 position;
        float scale;
        int z;
    } rows[] = {{TeachFinish::TagFigure, "xiaozhidaiji", {350, 300}, 0.5f, 4},
                {TeachFinish::TagGlow, "Animation1", {408, 335}, 1.4f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        auto* armature = dynamic_cast<engine::Armature*>(panel->getChildByTag(row.tag));
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), row.movement);
        EXPECT_EQ(armature->getPosition(), row.position);
        EXPECT_FLOAT_EQ(armature->getScale(), row.scale);
        EXPECT_EQ(armature->getLocalZOrder(), row.z);
    }
    EXPECT_EQ(panel->getChildByTag(TeachFinish::TagFigure)->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(TeachFinishTest, PressedButtonsGrowAndAReleaseAwayDoesNothing) {
    TeachFinish* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    for (const char* name : {"Button_Again", "Button_Finish"}) {
        SCOPED_TRACE(name);
        engine::Node* button = find(name);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
        const engine::Vec2 p = centreOf(button);
        touch(engine::TouchPhase::Began, p);
        EXPECT_FLOAT_EQ(button->getScale(), 0.55f);
        // The finger leaves the button before it lifts, so the press is dropped: the button
        // shrinks back to 0.5 and the dialog stays.
        touch(engine::TouchPhase::Moved, {400, 470});
        touch(engine::TouchPhase::Ended, {400, 470});
        EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
    }
    EXPECT_FALSE(dialog->isLeaving());
}

TEST_F(TeachFinishTest, FinishSlidesAwayAndOpensTheLevelMapAt03Seconds) {
    TeachFinish* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    engine::WeakRef<TeachFinish> weak(dialog);
    engine::Node* panel = root(dialog);
    // Raised so that the false read after leaving can be seen as a change.
    profile()->matchMode = true;
    tap("Button_Finish");
    // After 12 frames, 0.2 s, the panel has risen by 800, from 240 to 1040.
    frames(12);
    EXPECT_FLOAT_EQ(panel->getPosition().y, 240 + 800);
    // This makes 17 frames, one short of 0.3 s; the 18th opens the map and takes the dialog off
    // the hub.
    frames(5);
    EXPECT_EQ(hub_->getChildByTag(ViewLevelMap), nullptr);
    frames(1);
    EXPECT_NE(dynamic_cast<LevelSelection*>(hub_->getChildByTag(ViewLevelMap)), nullptr);
    EXPECT_FALSE(profile()->matchMode);
    EXPECT_EQ(hub_->getChildByTag(TeachFinish::TagInHub), nullptr);
    frames(1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TeachFinishTest, AgainStartsAnotherTutorialRunWithoutItemsThroughA2SecondFade) {
    Global* global = Global::getInstance();
    // Level 7, Match and filled slots all differ from what the tutorial run needs, so the values
    // read later show that Again has set them.
    global->setLevelId(7);
    global->setGameMode(Match);
    for (int& slot : global->propSlot) slot = 2;
    TeachFinish* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    engine::WeakRef<TeachFinish> weak(dialog);
    engine::WeakRef<StartSceneNEW> hub(hub_);
    tap("Button_Again");
    // Tapped while the dialog is already sliding out; only the first choice counts.
    tap("Button_Finish");
    frames(17);
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getRunningScene(), hub.get());
    frames(1);
    ASSERT_NE(dynamic_cast<GameScene*>(director.getRunningScene()), nullptr);
    EXPECT_EQ(global->getLevelId(), 0);
    EXPECT_EQ(global->getGameMode(), Adventure);
    for (int slot : global->propSlot) EXPECT_EQ(slot, -1);
    // The level map never opened on the way.
    EXPECT_EQ(hub->getChildByTag(ViewLevelMap), nullptr);
    // The 2 s fade takes 120 frames, so 121 are just past it, and one more frees the old hub
    // together with the dialog.
    frames(121);
    EXPECT_FALSE(director.isInTransition());
    frames(1);
    EXPECT_TRUE(hub.expired());
    EXPECT_TRUE(weak.expired());
}

TEST_F(TeachFinishTest, AMissingLayoutShowsNothingAndSaysSoOnce) {
    // Under this root the layout cannot be found, which makes createLayer return null instead of a
    // half-built dialog.
    engine::FileUtils::instance().setAssetRoot(dir_.string());
    std::vector<std::string> lines;
    engine::setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(TeachFinish::createLayer(), nullptr);
    // The hook writes into a local vector, so it is taken off before the ASSERT below can leave
    // the test.
    engine::setLogHook(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TeachFinishLayerUI_1.json"), std::string::npos) << lines[0];
}

} // namespace
