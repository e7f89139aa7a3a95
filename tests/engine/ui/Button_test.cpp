/*
 * Drives the button through simulated touches and reads back its state, shown image, title and
 * size. The touch tests add the button to the scene first, so that the touch at its position can
 * reach it, while the title and image tests use it alone. The last test also covers the image
 * view, which treats a missing file the same way.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ImageView.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ButtonTest : public uitest::UiTest {};

TEST_F(ButtonTest, ShownImageFollowsPressAndBrightness) {
    Button* b = Button::create("sample/ui/button_normal.png", "sample/ui/button_pressed.png",
                               "sample/ui/button_disabled.png");
    EXPECT_EQ(b->getContentSize(), Size(160, 60));
    scene_->addChild(b);
    b->setPosition(400, 240);
    EXPECT_EQ(b->getShownImage(), "sample/ui/button_normal.png");
    // Began is sent without Ended because the pressed look lasts only while the finger is down.
    touch(TouchPhase::Began, 400, 240);
    EXPECT_EQ(b->getState(), Button::State::Pressed);
    EXPECT_EQ(b->getShownImage(), "sample/ui/button_pressed.png");
    touch(TouchPhase::Ended, 400, 240);
    b->setBright(false);
    EXPECT_EQ(b->getState(), Button::State::Disabled);
    EXPECT_EQ(b->getShownImage(), "sample/ui/button_disabled.png");
    // Not bright is only a look: the button still takes touches until disabled.
    int taps = 0;
    // The comparison adds 1 for Ended and 0 for other events, so taps counts completed taps: one
    // while not bright, none once disabled.
    b->addTouchEventListener([&](Widget*, TouchEventType t) { taps += t == TouchEventType::Ended; });
    tap(400, 240);
    b->setEnabled(false);
    tap(400, 240);
    EXPECT_EQ(taps, 1);
}

TEST_F(ButtonTest, LooksWithoutTheirOwnImageShowTheNormalOne) {
    Button* b = Button::create("sample/ui/close.png");
    scene_->addChild(b);
    b->setPosition(100, 100);
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(b->getShownImage(), "sample/ui/close.png");
    touch(TouchPhase::Ended, 100, 100);
    b->setBright(false);
    EXPECT_EQ(b->getShownImage(), "sample/ui/close.png");
}

TEST_F(ButtonTest, TitleIsTheDisplayText) {
    Button* b = Button::create();
    std::string shown;
    // A button without a title reports that it has no display text, instead of an empty one.
    EXPECT_FALSE(b->getDisplayText(shown));
    b->setTitleText("Start");
    ASSERT_TRUE(b->getDisplayText(shown));
    EXPECT_EQ(shown, "Start");
    EXPECT_EQ(b->getTitleText(), "Start");
}

TEST_F(ButtonTest, MissingImagesLogOneLineEachAndKeepTheSetSize) {
    LogCapture capture;
    Button* b = Button::create();
    // The name must be set before loading because the log line quotes it.
    b->setName("Button_x");
    b->setContentSize({80, 30});
    // The two empty names add no log lines; only "gone.png" is reported.
    b->loadTextures("gone.png", "", "");
    EXPECT_EQ(b->getContentSize(), Size(80, 30));
    ImageView* v = ImageView::create();
    v->setName("Image_x");
    v->setContentSize({50, 60});
    EXPECT_FALSE(v->loadTexture("gone.png"));
    EXPECT_EQ(v->getContentSize(), Size(50, 60));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Button \"Button_x\": image \"gone.png\" not found",
                                                         "ImageView \"Image_x\": image \"gone.png\" not found"}));
    // A successful load replaces the set size of 50 x 60 with the image's 280 x 90.
    EXPECT_TRUE(v->loadTexture("sample/ui/row.png"));
    EXPECT_EQ(v->getContentSize(), Size(280, 90));
    EXPECT_EQ(v->getTexture()->getPath(), "sample/ui/row.png");
}

} // namespace
