/*
 * Drives the pause dialog through the HUD of a running match and checks its effect on the run, the
 * profile flags and the way back to the menus. The tests start from pausedRun, which taps the
 * HUD's pause button and lets the dialog arrive, then tap widgets by name and step frames of 1/60
 * s to look just before and just after a timed change. The dialog is a tagged child of the HUD,
 * its exit question and gift offer are tagged children of the dialog, and the pause state itself
 * is read from the game scene.
 */
#include "runui/PauseLayer.h"

#include "collection/PackageLayer.h"
#include "engine/render/Sprite.h"
#include "menus/ExitLayer.h"
#include "tests/runui/HudTestFixture.h"

namespace {

class PauseLayerTest : public hudtest::HudTest {
protected:
    // A competition run paused by its button, the dialog slid in.
    PauseLayer* pausedRun() {
        matchRun();
        tapWidget("Button_pause");
        auto* dialog = dynamic_cast<PauseLayer*>(hud()->getChildByTag(GameUiLayer::TagPause));
        // ASSERT_NE needs a function that returns void, so a missing dialog is only reported here
        // and the tests that use the pointer assert it again.
        EXPECT_NE(dialog, nullptr);
        // 15 frames are 0.25 s, enough for scale and position to be read at rest.
        frames(15);
        return dialog;
    }
};

TEST_F(PauseLayerTest, TheDialogDimsSlidesInAndSwallowsTouches) {
    // Starts from true so that the false read below shows the flag being cleared on the way into
    // the pause.
    GamedataUI::getInstance()->setreturnformfailorwin(true);
    PauseLayer* dialog = pausedRun();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(GamedataUI::getInstance()->getreturnformfailorwin());
    engine::Node* dimmer = dialog->getChildByTag(PauseLayer::TagDimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    engine::ui::Widget* root = widget("Panel_pause", dialog);
    EXPECT_FLOAT_EQ(root->getScale(), 0.8f);
    EXPECT_EQ(root->getPosition().x, 400);
    EXPECT_EQ(root->getPosition().y, 240);
    // The HUD's jump button below the dialog gets nothing.
    hero()->updateState(StateRun);
    tap({710, 70});
    EXPECT_EQ(hero()->getCurrentState(), StateRun);
}

TEST_F(PauseLayerTest, ContinueLeavesAfter03SecondsOnceAndTheCountdownResumesTheRun) {
    PauseLayer* dialog = pausedRun();
    ASSERT_NE(dialog, nullptr);
    GameScene* scene = Global::getInstance()->gameScene;
    tapWidget("Button_continue");
    // The first tap has already set the dialog leaving, so this Continue and the Home after it
    // change nothing: no quit flag, no exit question.
    tapWidget("Button_continue");
    tapWidget("Button_home");
    EXPECT_FALSE(GamedataUI::getInstance()->quitFromPause);
    EXPECT_EQ(dialog->getChildByTag(PauseLayer::TagExit), nullptr);
    // 17 frames are 0.283 s and two more make 0.317 s, which brackets the 0.3 s of the leave (18
    // frames).
    frames(17);
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagPause), dialog);
    frames(2);
    EXPECT_EQ(hud()->getChildByTag(GameUiLayer::TagPause), nullptr);
    ASSERT_NE(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    EXPECT_TRUE(scene->getGamePause());
    // The countdown began with the dialog's last frame: 3.5 s from there.
    frames(207);
    // 207 frames are 3.45 s, still short of the countdown's end; the next three make 210, the full
    // 3.5 s.
    EXPECT_TRUE(scene->getGamePause());
    frames(3);
    EXPECT_FALSE(scene->getGamePause());
    EXPECT_EQ(scene->getChildByTag(GameScene::TagCountdown), nullptr);
    // Clearing the scene's pause is not enough: the HUD's own update has to be scheduled again
    // too.
    EXPECT_TRUE(engine::Director::instance().getScheduler().isUpdateScheduled(hud()));
}

TEST_F(PauseLayerTest, HomeAsksAndNoKeepsThePauseAndTheFlag) {
    PauseLayer* dialog = pausedRun();
    ASSERT_NE(dialog, nullptr);
    tapWidget("Button_home");
    EXPECT_TRUE(GamedataUI::getInstance()->quitFromPause);
    auto* question = dynamic_cast<ExitLayer*>(dialog->getChildByTag(PauseLayer::TagExit));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLocalZOrder(), 100);
    // The question takes every touch: Continue below it does nothing.
    tap(centreOf(widget("Button_continue", dialog)));
    EXPECT_FALSE(dialog->isLeaving());
    frames(10);
    tapWidget("Button_NO");
    // The question stays for 0.5 s after No, so it is still there after 29 frames and gone after
    // 31.
    frames(29);
    EXPECT_EQ(dialog->getChildByTag(PauseLayer::TagExit), question);
    frames(2);
    EXPECT_EQ(dialog->getChildByTag(PauseLayer::TagExit), nullptr);
    // Answering No does not take back the flag that Home raised.
    EXPECT_TRUE(GamedataUI::getInstance()->quitFromPause);
    EXPECT_TRUE(Global::getInstance()->gameScene->getGamePause());
    EXPECT_EQ(menusReturns, 0);
    tapWidget("Button_continue");
    EXPECT_TRUE(dialog->isLeaving());
}

TEST_F(PauseLayerTest, HomeThenYesLeavesForTheMenusAtOnce) {
    pausedRun();
    tapWidget("Button_home");
    frames(10);
    tapWidget("Button_OK");
    EXPECT_EQ(menusReturns, 1);
    frames(1);
    // The extra frame must not report a second return to the menus.
    EXPECT_EQ(menusReturns, 1);
    EXPECT_EQ(Global::getInstance()->gameScene, nullptr);
    EXPECT_TRUE(GamedataUI::getInstance()->quitFromPause);
    EXPECT_FALSE(GamedataUI::getInstance()->getreturnformfailorwin());
}

TEST_F(PauseLayerTest, TheGiftButtonOpensTheOfferOfKindOneOnce) {
    PauseLayer* dialog = pausedRun();
    ASSERT_NE(dialog, nullptr);
    tapWidget("Button_gift01");
    auto* offer = dynamic_cast<PackageLayer*>(dialog->getChildByTag(PauseLayer::TagPackage));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getKind(), 1);
    EXPECT_EQ(offer->getLocalZOrder(), 100);
    // Getting the same pointer back below proves that the second tap neither replaced the offer
    // nor put another under its tag.
    tapWidget("Button_gift01");
    EXPECT_EQ(dialog->getChildByTag(PauseLayer::TagPackage), offer);
}

TEST_F(PauseLayerTest, TheGiftStarJumpsToANewRandomPointEachRound) {
    PauseLayer* dialog = pausedRun();
    ASSERT_NE(dialog, nullptr);
    engine::Node* button = widget("Button_gift01", dialog);
    engine::Sprite* star = nullptr;
    // The star is picked out by its order of 2 and a colour without blue; a later match would
    // replace an earlier one.
    for (engine::Node* child : button->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getLocalZOrder() == 2 && sprite->getColor().b == 0) star = sprite;
    }
    ASSERT_NE(star, nullptr);
    std::vector<engine::Vec2> places;
    // One round: 0.01 + 0.3 + 0.2 + 0.2 s.
    for (int round = 0; round < 4; ++round) {
        places.push_back(star->getPosition());
        EXPECT_GE(star->getPosition().x, 200);
        EXPECT_LE(star->getPosition().x, 500);
        EXPECT_GE(star->getPosition().y, 45);
        EXPECT_LE(star->getPosition().y, 205);
        // The round lasts 0.71 s, or 42.6 frames, so 43 frames step just past its end.
        frames(43);
    }
    int moves = 0;
    for (size_t i = 1; i < places.size(); ++i) moves += places[i].x != places[i - 1].x || places[i].y != places[i - 1].y;
    // Four places give three comparisons; asking for two moves leaves room for one random point
    // that equals the one before it.
    EXPECT_GE(moves, 2);
}

} // namespace
