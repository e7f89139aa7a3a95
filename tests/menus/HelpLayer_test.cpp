// The help dialog over the title, as the side menu opens it: the drop-in, the
// follower bar, OK and the tutorial replay.
#include "menus/HelpLayer.h"

#include "app/AppDelegate.h"
#include "app/HubScene.h"
#include "engine/render/ColorLayer.h"
#include "engine/ui/ScrollView.h"
#include "menus/TitleLayer.h"
#include "run/GameScene.h"
#include "tests/menus/MenusTestFixture.h"

#include <algorithm>
#include <iterator>

namespace {

// The dialog is reached through the real title and hub, so the menu hooks and run screens that the
// app registers have to be in place before a button is pressed.
class HelpLayerTest : public menustest::MenusTest {
protected:
    // The base SetUp ends by resetting MenuHooks, so the registration has to follow it; the other
    // way round the hooks would be wiped before the test body runs.
    void SetUp() override {
        MenusTest::SetUp();
        AppDelegate::registerMenuHooks();
        AppDelegate::registerRunScreens();
    }
    // The base TearDown resets the menu hooks but does not touch the run screens, so they are
    // emptied here to keep them from reaching the next test.
    void TearDown() override {
        GameScene::setRunScreens({});
        MenusTest::TearDown();
    }

    // The title on the hub, its side menu's help button pressed.
    HelpLayer* openFromTitle() {
        // Gives null after a failed expectation, so callers assert on the result. No frame runs
        // after the tap, which lets a caller see the dialog before its drop-in has moved.
        hub_ = runHub(true);
        hub_->ShowView(ViewTitle);
        frames(30);
        title_ = dynamic_cast<TitleLayer*>(hub_->getChildByTag(ViewTitle));
        EXPECT_NE(title_, nullptr);
        tap("Button_help");
        auto* help = title_ ? dynamic_cast<HelpLayer*>(title_->getChildByTag(102)) : nullptr;
        EXPECT_NE(help, nullptr);
        return help;
    }

    // Plain pointers into the running scene, filled by openFromTitle. They hold no reference, so
    // they are good only while the scene keeps the nodes.
    StartSceneNEW* hub_ = nullptr;
    TitleLayer* title_ = nullptr;
};

TEST_F(HelpLayerTest, TheSideMenuOpensItOnTheTitleAndItDropsInFromTheTop) {
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 2);
    auto* shade = dynamic_cast<engine::ColorLayer*>(help->getChildByTag(HelpLayer::kShadeTag));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getOpacity(), 150);
    ASSERT_NE(help->getScrollView(), nullptr);
    EXPECT_TRUE(help->getScrollView()->isClippingEnabled());
    const engine::Size window = engine::Director::instance().getVisibleSize();
    engine::ui::Widget* layout = help->getLayout();
    // Still at the starting height, since no frame has passed since the tap. The 12 frames below
    // are 0.2 s, enough for the drop to end at the window's centre.
    EXPECT_FLOAT_EQ(layout->getPositionY(), 800);
    frames(12);
    EXPECT_FLOAT_EQ(layout->getPositionX(), window.width / 2);
    EXPECT_FLOAT_EQ(layout->getPositionY(), window.height / 2);
}

TEST_F(HelpLayerTest, TheBarFollowsTheScrollingAtOneInTwoAndAHalf) {
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    frames(12);
    engine::ui::ScrollView* scroll = help->getScrollView();
    engine::Node* bar = help->getBar();
    ASSERT_NE(bar, nullptr);
    const float start = help->getBarStartY();
    const engine::Vec2 inner = scroll->getInnerContainerPosition();
    // Each rise is measured from the first inner position, not from the row before. The bar sinks
    // by rise / 2.5: 100 gives 40 and 250 gives 100, and the last row checks that it comes back.
    const struct {
        float risen;
        float below;
    } rows[] = {{100, 40}, {250, 100}, {0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.risen);
        scroll->setInnerContainerPosition({inner.x, inner.y + row.risen});
        frames(1);
        EXPECT_FLOAT_EQ(bar->getPositionY(), start - row.below);
    }
}

TEST_F(HelpLayerTest, PressedButtonsShrinkToTheirSizes) {
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    frames(12);
    const struct {
        const char* button;
        float pressed, normal;
    } rows[] = {{"Button_OK", 0.52f, 0.5f}, {"Button_Teach", 0.45f, 0.4f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        engine::Node* b = visibleNamed(help, row.button);
        ASSERT_NE(b, nullptr);
        touch(engine::TouchPhase::Began, centreOf(b));
        EXPECT_FLOAT_EQ(b->getScaleX(), row.pressed);
        // Moving to the corner before the release cancels the press, so the size returns and the
        // button does not act. The dialog still sitting on the title at the end confirms it.
        touch(engine::TouchPhase::Moved, {1, 1});
        touch(engine::TouchPhase::Ended, {1, 1});
        EXPECT_FLOAT_EQ(b->getScaleX(), row.normal);
    }
    EXPECT_EQ(help->getParent(), title_);
}

TEST_F(HelpLayerTest, OkSlidesItUpAndRemovesItOnceWithItsReference) {
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    frames(12);
    // A weak reference does not keep the dialog alive, so its expiry below shows that the last
    // strong one was given back.
    engine::WeakRef<HelpLayer> weak(help);
    const float y = help->getLayout()->getPositionY();
    sounds();
    tap("Button_OK");
    // No frame passes between the taps. Both make a sound, but the second must not start another
    // slide: the layout ends 800 higher, not 1600.
    tap("Button_OK");
    EXPECT_EQ(sounds().size(), 2u);
    frames(12);
    EXPECT_FLOAT_EQ(help->getLayout()->getPositionY(), y + 800);
    EXPECT_EQ(help->getParent(), title_);
    // The dialog is still attached 12 frames after the taps and has to be gone after 20, a third
    // of a second.
    frames(8);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(title_->getChildByTag(102), nullptr);
}

TEST_F(HelpLayerTest, TheTutorialReplayRunsLevelZeroWithNoItemsHoweverOftenItWasPlayed) {
    // Earlier plays of level 0, another level and mode, and five filled slots: the replay has to
    // ignore the first two values and overwrite the rest.
    profile()->setLevelPlayTime(0, 7);
    profile()->setLevelTime(0, 3);
    Global* g = Global::getInstance();
    g->setLevelId(12);
    g->setGameMode(Match);
    const int carried[5] = {0, 1, 2, 3, 4};
    std::copy(std::begin(carried), std::end(carried), std::begin(g->propSlot));
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    frames(12);
    // Keeps the dialog alive across the scene change, so that buttonEvent can be called on it
    // directly afterwards.
    engine::RefPtr<HelpLayer> keep(help);
    tap("Button_Teach");
    engine::Director& director = engine::Director::instance();
    auto* run = dynamic_cast<GameScene*>(director.getRunningScene());
    // The old scene fades out with the dialog still on it: a second press starts nothing.
    help->buttonEvent(nullptr, "Button_Teach", false);
    EXPECT_EQ(director.getRunningScene(), run);
    keep.reset();
    EXPECT_EQ(g->getLevelId(), 0);
    EXPECT_EQ(g->getGameMode(), Adventure);
    EXPECT_EQ(std::vector<int>(std::begin(g->propSlot), std::end(g->propSlot)), std::vector<int>(5, -1));
    // One run scene, fading in over 2 s.
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(director.isInTransition());
    // 110 frames are about 1.83 s, still inside the fade; 15 more make about 2.08 s, just past its
    // end.
    frames(110);
    EXPECT_TRUE(director.isInTransition());
    frames(15);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.getRunningScene(), run);
}

TEST_F(HelpLayerTest, TheDialogGivesItsReferenceBackWithItsParent) {
    HelpLayer* help = openFromTitle();
    ASSERT_NE(help, nullptr);
    engine::WeakRef<HelpLayer> weak(help);
    // The dialog goes without OK being pressed, so a reference released only on the closing path
    // would keep it alive here.
    hub_->removeChildByTag(ViewTitle, true);
    frames(2);
    EXPECT_TRUE(weak.expired());
}

} // namespace
