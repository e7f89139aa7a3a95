/*
 * Checks how touches find a widget and what its handler is then told. Buttons and panels are laid
 * over one another, touches are sent through the dispatcher, and the recorded event lines are
 * compared in full, so an extra or missing event fails as well. The tests cover hit areas,
 * stacking order, visibility and enabling, then handlers that change or remove their own widget in
 * the middle of a touch. The last test stands outside the fixture and checks the defaults the
 * others build on.
 */
#include "engine/ui/Widget.h"

#include "engine/core/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;
using uitest::Recorder;

namespace {

class WidgetTouchTest : public uitest::UiTest {
protected:
    // A button covering x 80..120, y 90..110.
    Button* button(const std::string& n, Node* parent = nullptr) {
        Button* b = Button::create();
        b->setName(n);
        // Adding a listener replaces the one already set, so a test that installs its own handler
        // on this button no longer gets these recorder entries.
        rec.attach(b);
        return place(b, 100, 100, 40, 20, parent);
    }

    Recorder rec;
};

TEST_F(WidgetTouchTest, PressMoveReleaseInsideReportsBeganMovedEnded) {
    Button* b = button("Button_a");
    touch(TouchPhase::Began, 100, 100);
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Moved, 110, 95);
    touch(TouchPhase::Ended, 118, 92);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Moved", "Button_a:Ended"}));
    EXPECT_FALSE(b->isHighlighted());
    // Began, move and end positions are kept apart: the later phases leave the earlier points as
    // they were.
    EXPECT_EQ(b->getTouchBeganPosition(), Vec2(100, 100));
    EXPECT_EQ(b->getTouchMovePosition(), Vec2(110, 95));
    EXPECT_EQ(b->getTouchEndPosition(), Vec2(118, 92));
}

TEST_F(WidgetTouchTest, MovingOffKeepsReportingMovesAndReleaseOutsideCancels) {
    Button* b = button("Button_a");
    touch(TouchPhase::Began, 100, 100);
    // The touch stays with the button after leaving it. Only the highlight follows the finger,
    // going off at x 200 and on again at 119, just inside the right edge at 120.
    touch(TouchPhase::Moved, 200, 100);
    EXPECT_FALSE(b->isHighlighted());
    touch(TouchPhase::Moved, 119, 100);
    EXPECT_TRUE(b->isHighlighted());
    touch(TouchPhase::Moved, 121, 100);
    // The release point alone decides between Ended and Cancelled; having come back inside earlier
    // does not count.
    touch(TouchPhase::Ended, 121, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Moved", "Button_a:Moved",
                                                    "Button_a:Moved", "Button_a:Cancelled"}));
}

TEST_F(WidgetTouchTest, CancelledTouchReportsCancelled) {
    button("Button_a");
    touch(TouchPhase::Began, 100, 100);
    Director::instance().getTouchDispatcher().cancelActiveTouch();
    // The touch is already over by now, so this release must add no second closing event.
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Cancelled"}));
}

TEST_F(WidgetTouchTest, HitTestUsesTheEdgesOfTheContentRectangle) {
    button("Button_a");
    // Points exactly on an edge or corner count as hits, while half a point beyond is a miss.
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{80, 90, true}, {120, 110, true}, {79.5f, 100, false}, {100, 110.5f, false}, {100, 89.5f, false}};
    for (const Case& c : cases) {
        tap(c.x, c.y);
        // A hit yields two events, Began and Ended; a miss yields none.
        EXPECT_EQ(rec.take().size(), c.hit ? 2u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(WidgetTouchTest, HitTestIsInWorldSpaceThroughScaledAndRotatedParents) {
    Panel* panel = place(Panel::create(), 200, 200, 100, 100);
    panel->setScale(2);
    // Local 10..30 on both axes, so world 220..260.
    Button* b = Button::create();
    b->setName("Button_a");
    b->setAnchorPoint({0, 0});
    rec.attach(b);
    place(b, 10, 10, 20, 20, panel);
    // Of these three taps only the first lies within 220..260 on both axes; the others fall just
    // before and just after the scaled button.
    tap(250, 250);
    tap(215, 215);
    tap(265, 240);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Ended"}));

    // Turned 90 degrees clockwise about the panel's corner: local (x, y) lands at (200 + 2y, 200 - 2x).
    panel->setRotation(90);
    // The button now covers x 220..260 and y 140..180. This point maps back to local (25, 25),
    // whereas the next tap, a hit before the turn, has to miss.
    tap(250, 150);
    tap(250, 250);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Ended"}));
}

TEST_F(WidgetTouchTest, TopWidgetSwallowsAndNestedChildComesBeforeItsPanel) {
    Panel* panel = place(Panel::create(), 0, 0, 400, 400);
    panel->setName("Panel_a");
    panel->setTouchEnabled(true);
    rec.attach(panel);
    // Both buttons share one rectangle, so the order of adding decides: the later one lies on top.
    button("Button_low", panel);
    Button* top = button("Button_top", panel);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_top:Began", "Button_top:Ended"}));
    // A button with touch switched off no longer blocks, and the touch goes to the next one
    // beneath it.
    top->setTouchEnabled(false);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_low:Began", "Button_low:Ended"}));
    // No button covers this point, so the panel itself receives the touch.
    tap(300, 300);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Panel_a:Began", "Panel_a:Ended"}));
}

TEST_F(WidgetTouchTest, WidgetsThatTakeNoTouchLetThemThroughToWhatLiesBelow) {
    // Whatever no widget claims reaches a plain listener on the scene.
    int below = 0;
    TouchListener* l = TouchListener::create();
    // Returning true claims the touch. The counter therefore shows whether a Began got past the
    // widgets.
    l->onBegan = [&](Touch*) {
        ++below;
        return true;
    };
    Director::instance().getTouchDispatcher().addListener(l, scene_);

    Button* b = button("Button_a");
    ImageView* cover = ImageView::create();
    cover->setName("Image_cover");
    rec.attach(cover);
    place(cover, 100, 100, 40, 20);
    Panel* ignoring = place(Panel::create(), 0, 0, 800, 480);
    ignoring->setName("Panel_ignore");
    ignoring->setTouchEnabled(true);
    ignoring->setIgnoreTouches(true);
    rec.attach(ignoring);

    // The image (not touch-enabled) and the ignoring panel lie over the button.
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Ended"}));
    EXPECT_EQ(below, 0);

    // A disabled button neither reports the touch nor swallows it, so the scene listener gets its
    // first one.
    b->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(rec.take().empty());
    EXPECT_EQ(below, 1);
}

TEST_F(WidgetTouchTest, HiddenWidgetsAndWidgetsUnderHiddenAncestorsGetNoTouches) {
    Panel* outer = place(Panel::create(), 0, 0, 400, 400);
    Panel* inner = place(Panel::create(), 0, 0, 400, 400, outer);
    Button* nested = button("Button_nested", inner);
    Button* low = button("Button_low");
    // The low button was added last and would cover the panels; order -1 puts it beneath them, so
    // it is reached only when the nested button drops out.
    scene_->reorderChild(low, -1);

    outer->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_low:Began", "Button_low:Ended"}));

    outer->setVisible(true);
    // Here both panels are visible and just the button is hidden. They let the touch pass because
    // panels are not touch-enabled by default.
    nested->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_low:Began", "Button_low:Ended"}));

    nested->setVisible(true);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_nested:Began", "Button_nested:Ended"}));
}

TEST_F(WidgetTouchTest, TransparentWidgetStillTakesTouches) {
    Button* shield = button("Button_shield");
    // Opacity plays no part in hit testing, unlike visibility, so a fully transparent widget can
    // serve as a touch shield.
    shield->setOpacity(0);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_shield:Began", "Button_shield:Ended"}));
}

TEST_F(WidgetTouchTest, DisabledAncestorWidgetStopsTouchesOfItsChildren) {
    Panel* panel = place(Panel::create(), 0, 0, 400, 400);
    button("Button_a", panel);
    // The child's own flags are unchanged; being enabled has to hold for the ancestor widgets too.
    panel->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(WidgetTouchTest, HandlerAttachedDuringATouchGetsItsEnd) {
    Button* b = Button::create();
    b->setName("Button_late");
    place(b, 100, 100, 40, 20);
    // The button claims the touch even without a handler. One attached later therefore hears the
    // move and the end, but not the Began it missed.
    touch(TouchPhase::Began, 100, 100);
    rec.attach(b);
    touch(TouchPhase::Moved, 101, 100);
    touch(TouchPhase::Ended, 101, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_late:Moved", "Button_late:Ended"}));
}

TEST_F(WidgetTouchTest, WidgetRemovedByItsOwnHandlerLivesUntilTheHandlerReturns) {
    Button* b = Button::create();
    b->setName("Button_close");
    place(b, 100, 100, 40, 20);
    frames(1);  // The parent now holds the only reference.
    // A weak reference observes the button without keeping it alive, so it can show when the
    // object is gone.
    WeakRef<Button> weak(b);
    std::vector<std::string> seen;
    b->addTouchEventListener([&](Widget* sender, TouchEventType type) {
        if (type != TouchEventType::Ended) return;
        // This drops the parent's reference while the button's handler is still running. Something
        // in the dispatch must hold the button until the call returns, or the lines below would
        // read freed memory.
        sender->removeFromParent();
        // Still alive here: its name and its handler's captures are intact.
        seen.push_back(sender->getName());
        EXPECT_EQ(sender->getParent(), nullptr);
    });
    tap(100, 100);
    EXPECT_EQ(seen, std::vector<std::string>{"Button_close"});
    // The hold ends with the touch: no frame has to run before the button is destroyed.
    EXPECT_TRUE(weak.expired());
    // Nothing is left to take the next touch.
    tap(100, 100);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WidgetTouchTest, HandlerReplacingItselfDuringTheCallIsSafe) {
    Button* b = button("Button_a");
    int second = 0;
    b->addTouchEventListener([&](Widget* sender, TouchEventType) {
        // Replaces the handler that is now executing, so the old one must survive until its call
        // returns. Began installs the counter and Ended reaches it, which gives exactly one.
        sender->addTouchEventListener([&](Widget*, TouchEventType) { ++second; });
    });
    tap(100, 100);
    EXPECT_EQ(second, 1);
}

TEST_F(WidgetTouchTest, SwitchingTouchOffDuringATouchDropsItWithoutAnEnd) {
    Button* b = button("Button_jump");
    bool first = true;
    b->addTouchEventListener([&](Widget* sender, TouchEventType type) {
        rec.events.push_back(sender->getName() + ":" + uitest::name(type));
        // The flag limits the switch-off to the first event, so the second tap can run to its end.
        if (type == TouchEventType::Began && first) sender->setTouchEnabled(false);
        first = false;
    });
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 101, 100);
    touch(TouchPhase::Ended, 101, 100);
    EXPECT_EQ(rec.take(), std::vector<std::string>{"Button_jump:Began"});
    // Dropping the touch must also clear the pressed look, since no closing event will come to do
    // it.
    EXPECT_FALSE(b->isHighlighted());
    b->setTouchEnabled(true);
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_jump:Began", "Button_jump:Ended"}));
}

TEST_F(WidgetTouchTest, PressedZoomScalesWhileHighlightedAndRestoresTheScale) {
    Button* b = button("Button_a");
    b->setScale(0.5f);
    b->setPressedActionEnabled(true);
    // The zoom is a tenth above the scale that was set, 0.55 for 0.5. It goes when the finger
    // leaves, comes back with it, and must not build up over repeated presses.
    struct Step {
        TouchPhase phase;
        float x;
        float scale;
    } steps[] = {{TouchPhase::Began, 100, 0.55f},
                 {TouchPhase::Moved, 300, 0.5f},
                 {TouchPhase::Moved, 100, 0.55f},
                 {TouchPhase::Ended, 100, 0.5f}};
    for (const Step& s : steps) {
        touch(s.phase, s.x, 100);
        EXPECT_FLOAT_EQ(b->getScaleX(), s.scale);
        EXPECT_FLOAT_EQ(b->getScaleY(), s.scale);
    }

    b->setPressedActionEnabled(false);
    touch(TouchPhase::Began, 100, 100);
    EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
    touch(TouchPhase::Ended, 100, 100);
}

TEST_F(WidgetTouchTest, HandlerScaleWinsOverThePressedZoom) {
    Button* b = button("Button_a");
    b->setPressedActionEnabled(true);
    b->addTouchEventListener([](Widget* sender, TouchEventType type) {
        // The handler sets a scale while the zoom is active. Its value has to stand as given,
        // neither multiplied by the zoom nor overwritten when the highlight ends.
        sender->setScale(type == TouchEventType::Began ? 1.05f : 1.0f);
    });
    touch(TouchPhase::Began, 100, 100);
    EXPECT_FLOAT_EQ(b->getScale(), 1.05f);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
}

TEST_F(WidgetTouchTest, WidgetLeavingTheSceneStopsTakingTouchesAndComingBackRestoresThem) {
    // Holds a reference of its own, since removal from the scene would otherwise let the button be
    // destroyed before it is added again.
    RefPtr<Button> b(button("Button_a"));
    b->removeFromParent();
    tap(100, 100);
    EXPECT_TRUE(rec.take().empty());
    scene_->addChild(b.get());
    tap(100, 100);
    EXPECT_EQ(rec.take(), (std::vector<std::string>{"Button_a:Began", "Button_a:Ended"}));
}

TEST(WidgetKinds, ClassNamesAndDefaults) {
    // No fixture runs here, so the test resets the director itself, before and after.
    Director::instance().reset();
    // Only the button takes touches by default, which is why tests elsewhere enable their panels.
    // The panel is also the one anchored at its corner, so its position is its lower left point.
    struct Case {
        Widget* w;
        const char* kind;
        bool touch;
        Vec2 anchor;
    } cases[] = {{Widget::create(), "Widget", false, {0.5f, 0.5f}},
                 {Panel::create(), "Panel", false, {0, 0}},
                 {Button::create(), "Button", true, {0.5f, 0.5f}},
                 {ImageView::create(), "ImageView", false, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.w->getClassName(), c.kind);
        EXPECT_EQ(c.w->getKind(), c.kind);
        EXPECT_EQ(c.w->isTouchEnabled(), c.touch) << c.kind;
        EXPECT_EQ(c.w->getAnchorPoint(), c.anchor) << c.kind;
    }
    Director::instance().reset();
}

} // namespace
