/*
 * Checks the season award dialog: its four texts, the marker that follows the scrolling, and the
 * timed close. A server reply fills the event texts in the profile, and the dialog puts them into
 * its labels when it is created, so a test must wait for the reply before calling openDialog. The
 * hub carries the dialog as a child, while the fixture holds a second reference for checks made
 * after it has closed.
 */
#include "online/SeasonAwardLayer.h"

#include "engine/render/TextLabel.h"
#include "engine/ui/ScrollView.h"
#include "tests/online/OnlineScreenTestFixture.h"

namespace {

class SeasonAwardLayerTest : public onlinetest::OnlineScreenTest {
protected:
    // As the title's side menu adds it: on the title's parent at z-order 2, tag 103.
    SeasonAwardLayer* openDialog() {
        hub_ = runHub(true);
        SeasonAwardLayer* dialog = SeasonAwardLayer::createLayer();
        EXPECT_NE(dialog, nullptr);
        // EXPECT_NE lets the function go on, so a null dialog is returned here and stopped by the
        // caller's ASSERT_NE.
        if (!dialog) return nullptr;
        hub_->addChild(dialog, 2, 103);
        held_ = dialog;
        return dialog;
    }

    StartSceneNEW* hub_ = nullptr;
    engine::RefPtr<SeasonAwardLayer> held_;
};

TEST_F(SeasonAwardLayerTest, TheSeasonTextsStandOneBelowTheOtherWithTheTitleLarger) {
    server_.on("/Mirvash/Match/EventInfo", testsupport::HttpReply(200, R"({"ret":0,"title":"第三赛季",
        "notice":"每周一结算","reward":"第一名 500 钻石"})", "application/json"));
    HTTPManager::getInstance()->getReward_1();
    ASSERT_TRUE(waitForReplies());
    SeasonAwardLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getScrollView(), nullptr);
    EXPECT_TRUE(dialog->getScrollView()->isClippingEnabled());
    // The labels stand 300 apart, from 1395 down to 495, each placed by its lower left corner. The
    // reply has no fourth text, so the last label is there but empty.
    struct Row {
        const char* text;
        float size;
        float y;
    } rows[] = {{"第三赛季", 50, 1395}, {"每周一结算", 30, 1095}, {"第一名 500 钻石", 30, 795}, {"", 30, 495}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::TextLabel* label = dialog->getText(i);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), rows[i].text);
        EXPECT_EQ(label->getFontSize(), rows[i].size);
        EXPECT_EQ(label->getPosition(), engine::Vec2(100, rows[i].y));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
        // Being children of the inner container is what makes the texts move with the scrolling.
        EXPECT_EQ(label->getParent(), dialog->getScrollView()->getInnerContainer());
    }
    // A reply arriving later does not change the labels.
    server_.on("/Mirvash/Match/EventInfo", testsupport::HttpReply(200, R"({"ret":0,"title":"later"})",
                                                                  "application/json"));
    HTTPManager::getInstance()->getReward_1();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(dialog->getText(0)->getString(), "第三赛季");
}

TEST_F(SeasonAwardLayerTest, TheMarkerFollowsTheScrollingAtOneInThreePointOne) {
    SeasonAwardLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    engine::ui::ScrollView* scroll = dialog->getScrollView();
    ASSERT_NE(scroll, nullptr);
    engine::Node* marker = dialog->getMarker();
    ASSERT_NE(marker, nullptr);
    const float start = marker->getPositionY();
    frames(2);
    EXPECT_FLOAT_EQ(marker->getPositionY(), start) << "without scrolling the marker stays";
    const float top = scroll->getInnerContainerPosition().y;
    struct Row {
        // The marker goes down by the scrolled distance divided by 3.1: 310 gives 100 and 31 gives
        // 10. The last row returns to 0 after larger values, so the marker must follow the current
        // position, not add up steps.
        float scrolledUp;
        float markerDown;
    } rows[] = {{310, 100}, {620, 200}, {31, 10}, {0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scrolledUp);
        scroll->setInnerContainerPosition({0, top + row.scrolledUp});
        // The marker is brought up to date by the frame step, not by setting the position.
        frames(1);
        EXPECT_NEAR(marker->getPositionY(), start - row.markerDown, 1e-3);
    }
}

TEST_F(SeasonAwardLayerTest, BeforeAnyReplyTheTextsAreEmptyAndOkClosesAfterPointThreeSeconds) {
    SeasonAwardLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog->getText(i)->getString(), "");
    EXPECT_EQ(dialog->getChildByTag(1)->getOpacity(), 150);
    frames(30); // slid in from the top
    engine::Node* root = dialog->getLayout();
    const float y = root->getPositionY();
    // Drops the sounds recorded so far, so that the next call returns only the click of OK.
    sounds();
    tap("Button_OK");
    EXPECT_EQ(sounds(), std::vector<std::string>{"sound playEffect ui_clickbutton.mp3 loop=0 pitch=1 pan=0 gain=1"});
    // After 13 frames the layout has finished moving 800 up, yet the dialog is still attached
    // after 17 and gone after 19: the removal waits for the slide to end.
    frames(13);
    EXPECT_NEAR(root->getPositionY(), y + 800, 1e-3);
    frames(4);
    EXPECT_TRUE(dialog->getParent()) << "not before 0.3 s";
    frames(2);
    EXPECT_FALSE(dialog->getParent());
}

} // namespace
