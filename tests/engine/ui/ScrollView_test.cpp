/*
 * Scrolls a view by touches, jumps and timed scrolls, and checks the position of its inner
 * container after each step. That position is the one measure of scrolling: y runs from -400 at
 * the top to 0 at the bottom, and x falls below 0 as the view moves right. Timed scrolls advance
 * only when frames run, at 60 to the second, so frame counts stand for time. Other tests add
 * buttons and record their touch events, to show when the view takes a touch away from a child.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UiHelper.h"

#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;
using uitest::Recorder;

namespace {

// A 300 x 200 view at (100, 100) on a 300 x 600 inner container: the top shows
// at y = -400, the bottom at y = 0.
class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        view = ScrollView::create();
        view->setName("ScrollView_list");
        view->setPosition(100, 100);
        view->setContentSize({300, 200});
        view->setInnerContainerSize({300, 600});
        scene_->addChild(view);
    }

    float innerY() const { return view->getInnerContainerPosition().y; }

    // Leaves the finger down after the last point, so a test can look at the state in mid-drag and
    // must send Ended itself.
    void drag(float fromX, float fromY, std::initializer_list<Vec2> path) {
        touch(TouchPhase::Began, fromX, fromY);
        for (Vec2 p : path) touch(TouchPhase::Moved, p.x, p.y);
    }

    ScrollView* view = nullptr;
    Recorder rec;
};

TEST_F(ScrollViewTest, InnerContainerStartsAtTheTopAndIsNeverSmallerThanTheView) {
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 600));
    // Each side is raised to at least the view's, giving 300 x 200, and with equal heights the
    // only position left is 0.
    view->setInnerContainerSize({100, 100});
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainerAndAreFoundThroughTheView) {
    Button* row = Button::create();
    row->setName("Button_row");
    view->addChild(row, 3, 250);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(250), row);
    EXPECT_EQ(view->getChildByName("Button_row"), row);
    // The lookup through a base class pointer must also reach into the inner container, as code
    // that knows only nodes would call it.
    Node* asNode = view;
    EXPECT_EQ(asNode->getChildByTag(250), row);
    EXPECT_EQ(UiHelper::findWidgetByName(scene_, "Button_row"), row);
    view->removeChildByTag(250);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerWithinBoundsAlongItsDirection) {
    // Once past the threshold the whole distance counts: from 150 to 160 the container moves 10,
    // not just the part beyond the threshold.
    struct Step {
        Vec2 finger;
        float y;
    } steps[] = {
        {{250, 153}, -400},  // within the threshold: nothing moves yet
        {{250, 160}, -390},
        {{270, 250}, -300},  // sideways motion is ignored by a vertical view
        {{250, 650}, 0},     // held at the bottom edge
        {{250, 0}, -400},    // and at the top edge
    };
    touch(TouchPhase::Began, 250, 150);
    for (const Step& s : steps) {
        touch(TouchPhase::Moved, s.finger.x, s.finger.y);
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, s.y)) << s.finger.y;
    }
    touch(TouchPhase::Ended, 250, 0);
    // Releasing at the edge starts no further motion.
    frames(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
}

TEST_F(ScrollViewTest, HorizontalViewDragsSideways) {
    view->setDirection(ScrollDirection::Horizontal);
    view->setInnerContainerSize({900, 200});
    // The finger goes 100 to the left and 150 up; only the sideways part counts.
    drag(250, 150, {{150, 300}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100, 0));
    // Far more than the room there is: x stops at 300 - 900 = -600.
    touch(TouchPhase::Moved, -900, 150);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-600, 0));
    touch(TouchPhase::Ended, -900, 150);
}

TEST_F(ScrollViewTest, BothDirectionsViewDragsDiagonally) {
    view->setDirection(ScrollDirection::Both);
    view->setInnerContainerSize({900, 600});
    drag(250, 150, {{200, 180}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-50, -370));
    touch(TouchPhase::Ended, 200, 180);
}

TEST_F(ScrollViewTest, BounceFollowsPastTheEdgeAtHalfSpeedAndSlidesBack) {
    view->setBounceEnabled(true);
    // The finger pulls 40 down from the top edge, and half of that puts the container at -420.
    drag(250, 150, {{250, 110}});
    EXPECT_FLOAT_EQ(innerY(), -420);
    touch(TouchPhase::Ended, 250, 110);
    EXPECT_TRUE(view->isAutoScrolling());
    // kBounceBackTime is 0.3 s: 18 frames.
    frames(17);
    EXPECT_LT(innerY(), -400.0f);
    frames(1);
    EXPECT_FLOAT_EQ(innerY(), -400);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, ScrollToBottomTakesExactlyItsTimeAndMovesEveryFrame) {
    view->scrollToBottom(0.5f, false);
    // Half a second is 30 frames, so each moves 400 / 30. The loop stops one short, to see that
    // the scroll is still running before the last frame.
    for (int frame = 1; frame <= 29; ++frame) {
        frames(1);
        EXPECT_NEAR(innerY(), -400 + 400 * frame / 30.0f, 1e-3) << "frame " << frame;
    }
    EXPECT_TRUE(view->isAutoScrolling());
    frames(1);
    EXPECT_EQ(innerY(), 0);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, AttenuatedScrollSlowsTowardsTheEnd) {
    view->setInnerContainerSize({900, 200});
    view->scrollToRight(0.5f, true);
    frames(15);
    // Half the time: 1 - (1 - 0.5)^3 of the way.
    EXPECT_NEAR(view->getInnerContainerPosition().x, -600 * 0.875f, 1e-3);
    frames(14);
    EXPECT_GT(view->getInnerContainerPosition().x, -600.0f);
    frames(1);
    EXPECT_EQ(view->getInnerContainerPosition().x, -600);
    view->scrollToLeft(0.1f, false);
    frames(6);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, ScrollTimeIsScaledTime) {
    Director::instance().getScheduler().setTimeScale(0.5f);
    view->scrollToBottom(0.5f, false);
    // At half speed, half a second of scaled time takes 60 frames instead of 30.
    frames(59);
    EXPECT_LT(innerY(), 0.0f);
    frames(1);
    EXPECT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, JumpsAndZeroTimeScrollsMoveAtOnce) {
    view->setInnerContainerSize({900, 600});
    // The cases run in order on one view, and each starts where the last one ended, so the axis a
    // call does not touch keeps its value. Percentages count from the top and the left: 52 percent
    // of 600 gives x -312, and 150 is held at 100.
    struct Case {
        std::function<void()> act;
        Vec2 expected;
    } cases[] = {
        {[&] { view->jumpToPercentVertical(50); }, {0, -200}},
        {[&] { view->jumpToPercentHorizontal(52); }, {-312, -200}},
        {[&] { view->jumpToBottom(); }, {-312, 0}},
        {[&] { view->jumpToLeft(); }, {0, 0}},
        {[&] { view->jumpToPercentHorizontal(150); }, {-600, 0}},
        {[&] { view->scrollToTop(0, true); }, {-600, -400}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_NEAR(view->getInnerContainerPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(view->getInnerContainerPosition().y, c.expected.y, 1e-3);
    }
}

TEST_F(ScrollViewTest, DragStopsAScrollInProgress) {
    view->scrollToBottom(0.5f, false);
    frames(15);
    EXPECT_NEAR(innerY(), -200, 1e-3);
    // The drag starts from where the scroll had got to: -200 less the 50 pulled down.
    drag(250, 150, {{250, 100}});
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(innerY(), -250, 1e-3);
    // The finger is still down; the stopped scroll must not resume.
    frames(30);
    EXPECT_NEAR(innerY(), -250, 1e-3);
    touch(TouchPhase::Ended, 250, 100);
}

TEST_F(ScrollViewTest, DragBeyondTheThresholdCancelsTheChildButtonsTouch) {
    // At inner (150, 500): the view shows inner y 400..600, so world (250, 200).
    Button* row = Button::create();
    row->setName("Button_row");
    row->setPosition(150, 500);
    row->setContentSize({200, 60});
    rec.attach(row);
    view->addChild(row);

    drag(250, 200, {{250, 203}});
    EXPECT_EQ(innerY(), -400);
    // The distance counts from where the touch began, so 20 up gives -380, including the 3 that
    // moved nothing before.
    touch(TouchPhase::Moved, 250, 220);
    EXPECT_EQ(innerY(), -380);
    EXPECT_TRUE(view->isDragging());
    touch(TouchPhase::Moved, 250, 240);
    touch(TouchPhase::Ended, 250, 240);
    EXPECT_EQ(innerY(), -360);
    // Once the view has taken the touch, the button gets Cancelled and neither further moves nor
    // Ended.
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_row:Began", "Button_row:Moved", "Button_row:Cancelled"}));

    // A tap that stays within the threshold is the button's (now at world y 240).
    tap(250, 240);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_row:Began", "Button_row:Ended"}));
}

TEST_F(ScrollViewTest, SidewaysSlipOnAVerticalViewDoesNotTakeTheButton) {
    Button* row = Button::create();
    row->setName("Button_row");
    row->setPosition(150, 500);
    row->setContentSize({200, 60});
    rec.attach(row);
    view->addChild(row);
    // The finger moves 30 sideways but 1 up, and only the vertical part counts towards the
    // threshold. The release is still on the button, which is 200 wide.
    drag(250, 200, {{280, 201}});
    touch(TouchPhase::Ended, 280, 201);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_row:Began", "Button_row:Moved", "Button_row:Ended"}));
    EXPECT_EQ(innerY(), -400);
}

TEST_F(ScrollViewTest, ChildrenOutsideTheVisibleRectangleTakeNoTouchesWhileClipping) {
    // Inner (150, 350) lies at world (250, 50), below the view's window (y 100..300).
    Button* hidden = Button::create();
    hidden->setName("Button_hidden");
    hidden->setPosition(150, 350);
    hidden->setContentSize({200, 60});
    rec.attach(hidden);
    view->addChild(hidden);

    tap(250, 50);
    EXPECT_TRUE(rec.take().empty());
    // The same tap now reaches the button, so it was clipping that kept the touch away.
    view->setClippingEnabled(false);
    tap(250, 50);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_hidden:Began", "Button_hidden:Ended"}));

    // Scrolled into the window, it takes touches again with clipping on.
    view->setClippingEnabled(true);
    // Moves the button to world y 100 - 250 + 350 = 200, the middle of the window.
    view->setInnerContainerPosition({0, -250});
    tap(250, 200);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_hidden:Began", "Button_hidden:Ended"}));
}

TEST_F(ScrollViewTest, DisabledTouchOnTheViewFreezesDragging) {
    view->setTouchEnabled(false);
    // The same drag of 100 would move a view with touch enabled to -300.
    drag(250, 150, {{250, 250}});
    touch(TouchPhase::Ended, 250, 250);
    EXPECT_EQ(innerY(), -400);
}

} // namespace
