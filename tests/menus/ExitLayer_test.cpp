/*
 * Puts the exit question on a scene of its own and checks its pictures, its two buttons and how it
 * goes away. The tag it is added with decides which pictures show, so ask() takes it as a
 * parameter. Buttons are tapped at their centre; the result is read from menusReturns and from
 * whether the scene still has a child under that tag.
 */
#include "menus/ExitLayer.h"

#include "engine/ui/UiHelper.h"
#include "tests/run/RunTestFixture.h"

namespace {

class ExitLayerTest : public runtest::RunTest {
protected:
    // The question on a scene of its own, with the pause dialog's tag.
    ExitLayer* ask(int tag = ExitLayer::TagFromPause) {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        ExitLayer* layer = ExitLayer::createLayer();
        EXPECT_NE(layer, nullptr);
        // The tag has to come with addChild, as the pictures depend on it. The scene holds the
        // layer; the caller gets a plain pointer.
        scene->addChild(layer, 100, tag);
        frames(30);
        return layer;
    }
    // Finds the holder anywhere in the layer, then the picture among its direct children; null if
    // either is missing.
    static engine::Node* picture(engine::Node* layer, int holder, int tag) {
        engine::Node* parent = engine::ui::UiHelper::findWidgetByTag(layer, holder);
        return parent ? parent->getChildByTag(tag) : nullptr;
    }
    // A failed ASSERT leaves this helper, not the calling test. The centre is in the button's own
    // space and is converted because tap() takes a world point.
    static void tapButton(engine::Node* layer, const char* name) {
        engine::ui::Widget* button = engine::ui::UiHelper::findWidgetByName(layer, name);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
};

TEST_F(ExitLayerTest, TheQuestionFromThePauseDialogShowsItsPictures) {
    ExitLayer* layer = ask();
    // Holder, shown, hidden.
    const int rows[][3] = {{7, 10, 11}, {9, 12, 13}, {6, 17, 16}};
    for (const auto& row : rows) {
        ASSERT_NE(picture(layer, row[0], row[1]), nullptr);
        EXPECT_TRUE(picture(layer, row[0], row[1])->isVisible()) << row[1];
        EXPECT_FALSE(picture(layer, row[0], row[2])->isVisible()) << row[2];
    }
    EXPECT_EQ(layer->getChildByTag(ExitLayer::TagDimmer)->getOpacity(), 150);
}

TEST_F(ExitLayerTest, OnAnotherTagThePicturesStayAsLaidOut) {
    ExitLayer* layer = ask(5);
    EXPECT_FALSE(picture(layer, 7, 10)->isVisible());
    EXPECT_TRUE(picture(layer, 6, 16)->isVisible());
}

TEST_F(ExitLayerTest, NoClosesAfterHalfASecondAndYesIsThenDead) {
    ExitLayer* layer = ask();
    engine::Node* scene = layer->getParent();
    tapButton(layer, "Button_NO");
    // Yes is tapped while No is already closing the question, and must not count.
    tapButton(layer, "Button_OK");
    EXPECT_EQ(menusReturns, 0);
    // At 60 frames a second half a second is 30 frames: the layer is still there after 29 and gone
    // after 31.
    frames(29);
    EXPECT_EQ(scene->getChildByTag(ExitLayer::TagFromPause), layer);
    frames(2);
    EXPECT_EQ(scene->getChildByTag(ExitLayer::TagFromPause), nullptr);
    EXPECT_EQ(menusReturns, 0);
}

TEST_F(ExitLayerTest, YesLeavesOnceWithoutAFade) {
    ExitLayer* layer = ask();
    tapButton(layer, "Button_OK");
    EXPECT_EQ(menusReturns, 1);
    // Asked before another frame runs, when a fade just begun would still show.
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    frames(1);
    EXPECT_EQ(menusReturns, 1);
}

TEST_F(ExitLayerTest, WithoutAWayBackYesOnlyLogsAndCloses) {
    // Empty run screens take away the way back, so this has to come before the tap. The layer is
    // then gone without the half second that No takes.
    GameScene::setRunScreens({});
    ExitLayer* layer = ask();
    engine::Node* scene = layer->getParent();
    tapButton(layer, "Button_OK");
    EXPECT_EQ(scene->getChildByTag(ExitLayer::TagFromPause), nullptr);
}

} // namespace
