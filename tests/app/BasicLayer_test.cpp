/*
 * Tests the base class of the game's dialogs through small sample dialogs that record what reaches
 * them. Dialogs are made by the template factory, put on a fresh scene and driven by touches, keys
 * and frames sent through the director. A shared count of living dialogs shows whether the
 * references a dialog holds are given back, and it is checked after each fixture test. Further
 * tests cover the touch shield, the tutorial spotlight and the random, number and time helpers.
 */
#include "app/BasicLayer.h"

#include "app/GamedataUI.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

using engine::TouchPhase;
using engine::ui::TouchEventType;
using Lines = std::vector<std::string>;

namespace {

// Turns a touch phase into text, so that a failed comparison of recorded touches can be read.
const char* typeName(TouchEventType t) {
    switch (t) {
    case TouchEventType::Began: return "Began";
    case TouchEventType::Moved: return "Moved";
    case TouchEventType::Ended: return "Ended";
    case TouchEventType::Cancelled: return "Cancelled";
    }
    return "?";
}

// A dialog built the way the game's dialogs are: the template factory, the
// layout through initf, every button wired to menuCall_func, which hands a
// finished touch to buttonEvent.
class SampleDialog : public BasicLayer {
public:
    // Constructed minus destroyed dialogs. The tests read it to see when a dialog is really freed,
    // which its parent pointer alone would not show.
    static int alive;

    static SampleDialog* createLayer(const std::string& file = "DialogSample_1.json",
                                     const std::string& mode = "Button_") {
        return BasicLayer::createLayer<SampleDialog>(file, mode);
    }

    SampleDialog() { ++alive; }
    ~SampleDialog() override { --alive; }

    // Returns false when the layout cannot be loaded, which makes the factory return null.
    bool init(const std::string& file, const std::string& mode) {
        if (!BasicLayer::init()) return false;
        engine::ui::Widget* root = initf(file);
        if (!root) return false;
        addChild(root, 1);
        // The mode chooses which widgets are wired, and the choice is made here, once; switching
        // teachGuide afterwards does not change an existing dialog.
        addEventForChildren(root, mode);
        return true;
    }

    void menuCall_func(engine::Ref* sender, TouchEventType type) override {
        auto* widget = static_cast<engine::ui::Widget*>(sender);
        // Each phase is recorded before the filter, while buttonEvent gets finished touches alone.
        // This lets the tests tell a cancelled touch from a press.
        touches.push_back(widget->getName() + ":" + typeName(type));
        if (type == TouchEventType::Ended) buttonEvent(widget, widget->getName(), false);
    }
    void buttonEvent(engine::ui::Widget*, const std::string& name, bool) override { pressed.push_back(name); }
    void checkboxCall_func(engine::Ref* sender, engine::ui::CheckBoxEventType type) override {
        boxes.push_back(static_cast<engine::Node*>(sender)->getName() +
                        (type == engine::ui::CheckBoxEventType::Selected ? ":Selected" : ":Unselected"));
    }
    void onKeyPressed(engine::KeyCode key) override {
        keys.push_back(key == engine::KeyCode::Back ? "down Back" : "down Menu");
        // The key is noted before the dialog takes itself down.
        if (closeOnBack && key == engine::KeyCode::Back) removeSelf();
    }
    void onKeyReleased(engine::KeyCode key) override { keys.push_back(key == engine::KeyCode::Back ? "up Back" : "up Menu"); }

    engine::Node* root() const { return layoutRoot.get(); }

    Lines touches;
    Lines pressed;
    Lines boxes;
    Lines keys;
    // The back key closes the dialog, as the menu dialogs do.
    bool closeOnBack = false;
};

int SampleDialog::alive = 0;

// A dialog that loads its layout but never adds it to its tree.
class DetachedRootDialog : public BasicLayer {
public:
    // The root is not added as a child, so nothing but layoutRoot can keep it once the creation
    // pool is drained.
    bool init() override { return BasicLayer::init() && initf("DialogSample_1.json") != nullptr; }
    void menuCall_func(engine::Ref*, TouchEventType) override {}
    engine::Node* root() const { return layoutRoot.get(); }
};

// Spots of DialogSample_1.json that only one widget covers (docs/game-assets.md).
struct Spot {
    // A named button and a point that hits it. Tests tap the point and compare the name that was
    // recorded.
    const char* button;
    float x, y;
};
constexpr Spot kStart{"Button_Start", 250, 100};
// Because this button lies within another one, it shows whether the search for buttons goes on
// inside a button.
constexpr Spot kReturn{"Button_Return", 160, 100}; // inside Button_Start
constexpr Spot kShop{"Button_Shop", 500, 200};     // two panels down
constexpr Spot kGoYes{"Button_GoYes", 600, 400};
constexpr Spot kPet{"Button_Pet1", 150, 350};      // in the scroll view
// The expected lists below follow this order.
constexpr Spot kSpots[] = {kStart, kReturn, kShop, kGoYes, kPet};

// Each test starts with a reset director, an empty running scene and the guided tutorial off.
class BasicLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        // The profile is shared by the whole process, and a flag left on would change which
        // buttons get wired.
        GamedataUI::getInstance()->teachGuide = false;
        SampleDialog::alive = 0;
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        GamedataUI::getInstance()->teachGuide = false;
        // The reset lets the scene and its dialogs go and so must come before the count; a dialog
        // that is still alive then has leaked a reference.
        engine::Director::instance().reset();
        EXPECT_EQ(SampleDialog::alive, 0);
    }

    // Press and release at the same point with no frame in between.
    static void tap(float x, float y) {
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.dispatch(TouchPhase::Began, {x, y});
        touches.dispatch(TouchPhase::Ended, {x, y});
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }
    // Adds the dialog with tag 5, which the removal test relies on. Creation also leaves a
    // reference that the next frame drops.
    SampleDialog* shownDialog(const std::string& mode = "Button_") {
        SampleDialog* dialog = SampleDialog::createLayer("DialogSample_1.json", mode);
        EXPECT_NE(dialog, nullptr);
        if (dialog) scene_->addChild(dialog, 0, 5);
        return dialog;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(BasicLayerTest, CreateLayerKeepsOneReferenceThatRemoveSelfGivesBack) {
    SampleDialog* dialog = SampleDialog::createLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->holdsOwnReference());
    // The frame's share comes from the autorelease pool and goes when the next frame ends.
    EXPECT_EQ(dialog->referenceCount(), 2); // its own and the frame's
    EXPECT_EQ(dialog->root()->getName(), "Panel_root");
    frames(1);
    // Not yet added anywhere, it lives on by its own reference.
    EXPECT_EQ(SampleDialog::alive, 1);
    EXPECT_EQ(dialog->referenceCount(), 1);

    scene_->addChild(dialog, 3, 9);
    // The scene adds its reference to the dialog's own.
    EXPECT_EQ(dialog->referenceCount(), 2);
    // A closed dialog must stop its actions. The 10 frames at the end last about 0.17 s, long
    // enough for this 0.1 s delay to fire if it were still running.
    dialog->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                               engine::CallFunc::create([] { ADD_FAILURE() << "action ran"; })));
    // Keeps the dialog readable after it closes; the counts of 1 below are this reference alone.
    engine::RefPtr<SampleDialog> watch(dialog);
    dialog->removeSelf();
    EXPECT_EQ(scene_->getChildByTag(9), nullptr);
    EXPECT_FALSE(dialog->holdsOwnReference());
    EXPECT_EQ(dialog->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(dialog->referenceCount(), 1);
    dialog->removeSelf(); // a second close gives nothing back twice
    EXPECT_EQ(dialog->referenceCount(), 1);
    watch.reset();
    EXPECT_EQ(SampleDialog::alive, 0);
    frames(10);
}

TEST_F(BasicLayerTest, DialogsClosedWithoutRemoveSelfAreFreedAtTheEndOfTheFrame) {
    SampleDialog* byParent = shownDialog();
    SampleDialog* byScene = SampleDialog::createLayer();
    scene_->addChild(byScene, 0, 6);
    // Drains the creation references, leaving each dialog with its own reference and the scene's.
    frames(1);
    EXPECT_EQ(SampleDialog::alive, 2);

    // The hub removes a view by tag with cleanup.
    scene_->removeChildByTag(5, true);
    // The dialog has already given up its own reference but is still in memory: the release waits
    // for the end of the frame, so code running inside the dialog can finish.
    EXPECT_EQ(SampleDialog::alive, 2);
    EXPECT_FALSE(byParent->holdsOwnReference());
    frames(1);
    EXPECT_EQ(SampleDialog::alive, 1);

    // The whole scene goes (a run replaces the hub): nothing is left behind.
    engine::Director::instance().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(SampleDialog::alive, 0);
}

TEST_F(BasicLayerTest, TheLayoutRootOutlivesTheFrameWhenTheDialogDoesNotAddIt) {
    DetachedRootDialog* dialog = BasicLayer::createLayer<DetachedRootDialog>();
    ASSERT_NE(dialog, nullptr);
    scene_->addChild(dialog, 0, 7);
    // The frames drain the pool that held the root's creation reference.
    frames(3);
    engine::Node* root = dialog->root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getName(), "Panel_root");
    // The one remaining reference is the dialog's layoutRoot.
    EXPECT_EQ(root->referenceCount(), 1);
    EXPECT_NE(engine::ui::UiHelper::findWidgetByName(root, "Button_Start"), nullptr);
    // Adding it late still works; closing the dialog lets both go.
    dialog->addChild(root, 1);
    // Now the dialog holds the root twice, as its child and through layoutRoot; closing must drop
    // both.
    EXPECT_EQ(root->referenceCount(), 2);
    dialog->removeSelf();
    frames(1);
}

TEST_F(BasicLayerTest, MissingLayoutFailsTheDialogWithOneLogLine) {
    engine::LogCapture log;
    EXPECT_EQ(SampleDialog::createLayer("NoSuchDialog_1.json"), nullptr);
    // Comparing the whole list also fails if a second line is logged.
    EXPECT_EQ(log.lines(), Lines{"LayoutReader: NoSuchDialog_1.json: layout file not found"});
    // The half-built dialog must be freed although the factory returned null.
    EXPECT_EQ(SampleDialog::alive, 0);
}

TEST_F(BasicLayerTest, EveryButtonOfTheTreeIsWiredButNotButtonsInsideButtons) {
    SampleDialog* dialog = shownDialog();
    for (const Spot& spot : kSpots) tap(spot.x, spot.y);
    // Five spots are tapped but four buttons answer: the tap on Button_Return leaves no entry,
    // neither under its own name nor under that of Button_Start around it.
    EXPECT_EQ(dialog->touches, (Lines{"Button_Start:Began", "Button_Start:Ended", "Button_Shop:Began",
                                      "Button_Shop:Ended", "Button_GoYes:Began", "Button_GoYes:Ended",
                                      "Button_Pet1:Began", "Button_Pet1:Ended"}));
    EXPECT_EQ(dialog->pressed, (Lines{"Button_Start", "Button_Shop", "Button_GoYes", "Button_Pet1"}));
    // Check boxes are another mode's business.
    tap(700, 100);
    EXPECT_TRUE(dialog->boxes.empty());

    // A touch that ends outside reports Cancelled and no button event.
    auto& touches = engine::Director::instance().getTouchDispatcher();
    dialog->touches.clear();
    touches.dispatch(TouchPhase::Began, {kGoYes.x, kGoYes.y});
    // This point is outside the button, yet the move is still reported, because the button that
    // took the press keeps the touch until it ends.
    touches.dispatch(TouchPhase::Moved, {300, 300});
    touches.dispatch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(dialog->touches, (Lines{"Button_GoYes:Began", "Button_GoYes:Moved", "Button_GoYes:Cancelled"}));
    // Still the four presses from before; the cancelled touch added none.
    EXPECT_EQ(dialog->pressed.size(), 4u);
}

TEST_F(BasicLayerTest, DuringTheGuidedTutorialOnlyWhitelistedButtonsAreWiredAndInnerOnesToo) {
    // Has to be set before the dialog is made, because the buttons are wired during init.
    GamedataUI::getInstance()->teachGuide = true;
    SampleDialog* dialog = shownDialog();
    // The same taps as in the test before: Button_Return now answers, and Button_Shop does not.
    for (const Spot& spot : kSpots) tap(spot.x, spot.y);
    // "Button_Shop" is not on the list: touching it does nothing.
    EXPECT_EQ(dialog->pressed, (Lines{"Button_Start", "Button_Return", "Button_GoYes", "Button_Pet1"}));
}

TEST_F(BasicLayerTest, ModeAllAlsoWiresCheckBoxes) {
    SampleDialog* dialog = shownDialog("all");
    // Each tap flips the box, so two taps give one event of each kind.
    tap(700, 100);
    tap(700, 100);
    EXPECT_EQ(dialog->boxes, (Lines{"checkbox_music:Selected", "checkbox_music:Unselected"}));
    // Mode "all" keeps the buttons wired next to the check boxes.
    tap(kStart.x, kStart.y);
    EXPECT_EQ(dialog->pressed, Lines{"Button_Start"});

    SampleDialog* boxesOnly = SampleDialog::createLayer("DialogSample_1.json", "checkbox_");
    // Placed above the first dialog, so the tap meets this layout's Button_Start first, which this
    // mode leaves unwired.
    scene_->addChild(boxesOnly, 10);
    tap(kStart.x, kStart.y);
    EXPECT_TRUE(boxesOnly->pressed.empty());
    boxesOnly->addEventForChildren(nullptr, "all"); // wires nothing
}

TEST_F(BasicLayerTest, WiredButtonsOutliveTheirDialogSafely) {
    SampleDialog* dialog = shownDialog();
    // Holds the layout beyond the life of its dialog, with the touch callbacks still set on its
    // buttons.
    engine::RefPtr<engine::Node> root(dialog->root());
    dialog->removeSelf();
    frames(1);
    EXPECT_EQ(SampleDialog::alive, 0);
    // The layout is shown elsewhere; its buttons no longer reach the gone dialog.
    root->removeFromParent();
    scene_->addChild(root.get());
    // There is nothing left to record the press; the test passes if the tap returns without
    // reaching the destroyed dialog.
    tap(kStart.x, kStart.y);
}

TEST_F(BasicLayerTest, BackKeyReachesTheLayerWhileItIsOnTheScene) {
    SampleDialog* dialog = shownDialog();
    auto& keys = engine::Director::instance().getKeypadDispatcher();
    // One tap sends a press and a release, which gives the pairs expected below.
    keys.tap(engine::KeyCode::Back);
    keys.tap(engine::KeyCode::Menu);
    EXPECT_EQ(dialog->keys, (Lines{"down Back", "up Back", "down Menu", "up Menu"}));

    // Needed to read the recorded keys after the dialog has closed.
    engine::RefPtr<SampleDialog> keep(dialog);
    dialog->removeSelf();
    keys.tap(engine::KeyCode::Back);
    // The count stays at the four entries from before the removal.
    EXPECT_EQ(dialog->keys.size(), 4u);
}

// The dialog holds its last references when the back key closes it; the key
// still finishes on a live layer, and the release goes to nobody.
TEST_F(BasicLayerTest, BackKeyThatClosesTheDialogEndsSafely) {
    SampleDialog* dialog = shownDialog();
    dialog->closeOnBack = true;
    frames(1); // the creation's autorelease is drained: scene and own reference only
    int before = SampleDialog::alive;
    // The press closes the dialog and the release follows in the same call, when the dialog has
    // already left the scene.
    engine::Director::instance().getKeypadDispatcher().tap(engine::KeyCode::Back);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    // No frame has run since the tap, so the dialog must be freed by the time the tap returns.
    EXPECT_EQ(SampleDialog::alive, before - 1);
}

TEST_F(BasicLayerTest, TouchShieldSwallowsEveryTouchUntilRemoved) {
    SampleDialog* dialog = shownDialog();
    // A full-screen widget under the dialog counts whatever gets through; with the shield up it
    // must count nothing.
    auto* below = engine::ui::Widget::create();
    below->setContentSize({800, 480});
    below->setAnchorPoint({0, 0});
    below->setTouchEnabled(true);
    int belowTouches = 0;
    below->addTouchEventListener([&](engine::ui::Widget*, TouchEventType) { ++belowTouches; });
    scene_->addChild(below, -1);

    // Puts the shield on the given parent rather than on the dialog, so that it covers everything
    // on the scene.
    dialog->SetTouchEvent(scene_);
    auto* shield = dynamic_cast<engine::ui::Button*>(scene_->getChildByTag(1000));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getLocalZOrder(), 1000);
    EXPECT_EQ(shield->getNormalImage(), "BG_1.jpg");
    EXPECT_EQ(shield->getContentSize(), engine::Size(800, 480));
    EXPECT_EQ(shield->getPosition(), engine::Vec2(400, 240));
    EXPECT_EQ(shield->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Invisible, yet it has to go on taking touches.
    EXPECT_EQ(shield->getOpacity(), 0);
    EXPECT_TRUE(shield->isTouchEnabled());
    EXPECT_FALSE(shield->isPressedActionEnabled());

    // Two opposite corners, a button, the scroll view, the check box and an empty spot, so that
    // each kind of target below the shield is tried.
    const engine::Vec2 points[] = {{0, 0}, {799, 479}, {kStart.x, kStart.y}, {kPet.x, kPet.y}, {700, 100}, {1, 470}};
    for (const auto& p : points) tap(p.x, p.y);
    EXPECT_EQ(belowTouches, 0);
    EXPECT_TRUE(dialog->touches.empty());

    // Lets the test look at the shield after the scene has dropped it.
    engine::RefPtr<engine::ui::Button> keep(shield);
    dialog->SetTouchEnable(false, scene_);
    EXPECT_EQ(scene_->getChildByTag(1000), nullptr);
    EXPECT_FALSE(shield->isTouchEnabled());
    // The dialog's button takes this tap, so the widget below sees nothing of it.
    tap(kStart.x, kStart.y);
    tap(10, 470);
    EXPECT_EQ(dialog->pressed, Lines{"Button_Start"});
    EXPECT_EQ(belowTouches, 2); // began and ended of the second tap
}

TEST_F(BasicLayerTest, SetTouchEnableWithoutAShieldOnlyRemovesTag1000) {
    SampleDialog* dialog = shownDialog();
    SampleDialog* other = SampleDialog::createLayer();
    scene_->addChild(other, 0, 6);
    // The shield is made by one dialog and taken down by the other, which works because it is
    // found on the scene by its tag.
    other->SetTouchEvent(scene_);
    // A layer that made no shield still takes the scene's one down.
    dialog->SetTouchEnable(false, scene_);
    EXPECT_EQ(scene_->getChildByTag(1000), nullptr);
    // Removal must stop at the shield and leave the dialog that made it in place.
    EXPECT_NE(scene_->getChildByTag(6), nullptr);
    // A frame passes so that pending releases of the removed shield are done before its maker is
    // asked to switch it.
    frames(1);
    // The maker's own shield is gone: its switch has nothing left to touch.
    other->SetTouchEnable(true, scene_);
    // A null parent has to be accepted too.
    dialog->SetTouchEnable(false, nullptr);
}

TEST_F(BasicLayerTest, TeachAddsTheSpotlightArrowAndRingWithTheirTagsAndPlaces) {
    SampleDialog* dialog = shownDialog();
    // In order: parent, shade opacity, hole offset, arrow place, ring place, horizontal and
    // vertical hole scale, and tag.
    dialog->Teach(scene_, 180, {300, 100}, {350, 260}, {400, 300}, 2.0f, 3.5f, 7);

    auto* clip = dynamic_cast<engine::ClippingNode*>(scene_->getChildByTag(7));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 1000);
    // Inverted clipping draws the shade everywhere except where the stencil is, which makes the
    // stencil the bright spot.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(clip->getAlphaThreshold(), 0.0f);
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* shade = dynamic_cast<engine::ColorLayer*>(clip->getChildren()[0]);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getLocalZOrder(), 1);
    EXPECT_EQ(shade->getColor4B(), (engine::Color4B{0, 0, 0, 180}));
    EXPECT_EQ(shade->getContentSize(), engine::Size(800, 480));
    engine::Node* stencil = clip->getStencil();
    ASSERT_NE(stencil, nullptr);
    // The stencil takes up the difference between ring place and hole offset: (400, 300) - (300,
    // 100) = (100, 200). The hole thus ends up at (400, 300), under the ring.
    EXPECT_EQ(stencil->getPosition(), engine::Vec2(100, 200));
    ASSERT_EQ(stencil->getChildrenCount(), 1u);
    auto* hole = dynamic_cast<engine::Sprite*>(stencil->getChildren()[0]);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->getPosition(), engine::Vec2(300, 100));
    EXPECT_EQ(hole->getScaleX(), 2.0f);
    EXPECT_EQ(hole->getScaleY(), 3.5f);
    // The hole's centre in the clipping node's space.
    EXPECT_EQ(hole->convertToWorldSpaceAR({0, 0}), engine::Vec2(400, 300));

    // The arrow's tag is 10000 plus the given one, and the ring's is 100000 plus it. removeTeach
    // finds all three nodes from the single number.
    auto* arrow = dynamic_cast<engine::Sprite*>(scene_->getChildByTag(10007));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getLocalZOrder(), 1001);
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(350, 260));
    EXPECT_EQ(arrow->getScale(), 0.8f);
    auto* ring = dynamic_cast<engine::Sprite*>(scene_->getChildByTag(100007));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getLocalZOrder(), 10000);
    EXPECT_EQ(ring->getPosition(), engine::Vec2(400, 300));
    // The ring is scaled to a fourteenth of the hole's scale on each axis, so it keeps the hole's
    // proportions.
    EXPECT_FLOAT_EQ(ring->getScaleX(), 2.0f / 14);
    EXPECT_FLOAT_EQ(ring->getScaleY(), 3.5f / 14);
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 1u);
}

TEST_F(BasicLayerTest, SpotlightArrowBobsAndRingPulsesOnTime) {
    SampleDialog* dialog = shownDialog();
    dialog->Teach(scene_, 200, {0, 0}, {350, 260}, {400, 300}, 1, 1, 3);
    engine::Node* arrow = scene_->getChildByTag(10003);
    engine::Node* ring = scene_->getChildByTag(100003);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(ring, nullptr);
    // Arrow: 50 down in 0.24 s (frame 15), still for 0.1 s, back up in 6/23 s.
    frames(14);
    // Frame 14 is at 0.233 s, just before the arrow reaches its low point of 260 - 50 = 210.
    EXPECT_GT(arrow->getPositionY(), 210);
    // Frames 15 to 20 cover 0.25 s to 0.333 s, inside the rest that lasts from 0.24 s to 0.34 s.
    for (int f = 15; f <= 20; ++f) {
        frames(1);
        EXPECT_EQ(arrow->getPositionY(), 210) << "frame " << f;
    }
    frames(1);
    EXPECT_GT(arrow->getPositionY(), 210); // frame 21: on its way up
    frames(15);                            // frame 36, 0.6 s: nearly back
    // At 0.6 s the way up has run for 0.6 - 0.34 = 0.26 s of its 0.261 s, which puts the arrow at
    // about 259.8.
    EXPECT_NEAR(arrow->getPositionY(), 210 + 50 * 0.26 / (6.0 / 23), 1e-3);
    EXPECT_EQ(arrow->getPositionX(), 350);
    // Ring: to 150 in 0.6 s (frame 36), to 255 in 6/13 s (frame 64), 0.2 s pause.
    EXPECT_EQ(ring->getOpacity(), 150);
    // Frame 63 is at 1.05 s, and the ring is full at 0.6 + 6/13, about 1.062 s, so frame 64 is the
    // first to show 255.
    frames(27); // frame 63
    EXPECT_LT(ring->getOpacity(), 255);
    frames(1);
    EXPECT_EQ(ring->getOpacity(), 255);
    // The pause ends at about 1.262 s: frame 75, at 1.25 s, is still inside it, and frame 76 is
    // past it.
    frames(11); // frame 75, still in the pause
    EXPECT_EQ(ring->getOpacity(), 255);
    frames(1); // frame 76: the next round
    EXPECT_LT(ring->getOpacity(), 255);
}

TEST_F(BasicLayerTest, RemoveTeachRemovesExactlyTheThreeNodes) {
    SampleDialog* dialog = shownDialog();
    // A node with a neighbouring tag shows that removal does not take more than it should.
    auto* neighbour = engine::Node::create();
    scene_->addChild(neighbour, 0, 8);
    const size_t before = scene_->getChildrenCount();
    dialog->Teach(scene_, 150, {10, 10}, {20, 20}, {30, 30}, 1, 1, 7);
    // A second spotlight on the same parent; its derived tags 11005 and 101005 must not meet those
    // of the first.
    dialog->Teach(scene_, 150, {10, 10}, {20, 20}, {30, 30}, 1, 1, 1005);
    EXPECT_EQ(scene_->getChildrenCount(), before + 6);
    dialog->removeTeach(scene_, 7);
    EXPECT_EQ(scene_->getChildrenCount(), before + 3);
    for (int tag : {7, 10007, 100007}) EXPECT_EQ(scene_->getChildByTag(tag), nullptr) << tag;
    for (int tag : {1005, 11005, 101005, 8}) EXPECT_NE(scene_->getChildByTag(tag), nullptr) << tag;
    // Null parents are ignored by both calls, so the count stays the same.
    dialog->removeTeach(nullptr, 1005);
    dialog->Teach(nullptr, 150, {}, {}, {}, 1, 1, 2);
    EXPECT_EQ(scene_->getChildrenCount(), before + 3);
}

TEST(GetRandomTest, StaysInRangeAndReachesEveryValue) {
    // A fixed seed makes the draws the same in each run, so the test cannot fail by chance.
    engine::Random::seed(20240601);
    // A range of a single value must give that value.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(getRandom(5, 5), 5);
    std::set<int> seen;
    // With 2000 draws over ten values, missing one is practically impossible unless the range is
    // cut short at an end.
    for (int i = 0; i < 2000; ++i) {
        const int v = getRandom(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
    for (int i = 0; i < 200; ++i) {
        // A negative lower bound must not shift or mirror the range.
        const int v = getRandom(-3, 2);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 2);
    }
}

TEST(GetRandomTest, GivesRecordedValuesForAFixedSeed) {
    // Recorded once from the engine's source seeded with 77; a change to the
    // source or to the range arithmetic shows here.
    engine::Random::seed(77);
    // The draws share one sequence, so each recorded value also depends on the calls before it and
    // their order.
    EXPECT_EQ(getRandom(3, 12), 11);
    EXPECT_EQ(getRandom(0, 1000), 208);
    // The widest range neither overflows nor divides by zero.
    EXPECT_EQ(getRandom(INT_MIN, INT_MAX), 1080202122);
}

TEST_F(BasicLayerTest, MemberGetRandomIsTheFreeFunction) {
    SampleDialog* dialog = SampleDialog::createLayer();
    ASSERT_NE(dialog, nullptr);
    // Seeds the same source that the free function uses; the expected 4 is the first draw after
    // this seed.
    engine::Random::seed(5);
    EXPECT_EQ(dialog->getRandom(1, 15), 4);
    // The dialog was never added to a scene, so this call is what gives back its own reference;
    // without it the count in TearDown would not reach 0.
    dialog->removeSelf();
}

TEST_F(BasicLayerTest, RandomShufflesWithLrand48ThenCopiesTheFirstEntries) {
    SampleDialog* dialog = SampleDialog::createLayer();
    ASSERT_NE(dialog, nullptr);
    using Ints = std::vector<int>;

    // Orders recorded once for srand48(1234): three shuffles in a row of 0..7.
    engine::Random::srand48(1234);
    int values[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    int out[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Shuffles the input in place and then copies the first three entries, leaving the output's
    // fourth at -1.
    dialog->random(values, 8, out, 3);
    EXPECT_EQ(Ints(values, values + 8), (Ints{3, 1, 0, 4, 5, 7, 6, 2}));
    EXPECT_EQ(Ints(out, out + 4), (Ints{3, 1, 0, -1}));

    // An output count of 0 only shuffles; one past the input copies only the input.
    int again[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    int none[2] = {-1, -1};
    dialog->random(again, 8, none, 0);
    EXPECT_EQ(none[0], -1);
    // The input matches the first call's, but the generator has moved on, so the order is a
    // different one. It also shows that the shuffle happens with an output count of 0.
    EXPECT_EQ(Ints(again, again + 8), (Ints{3, 5, 1, 4, 7, 2, 0, 6}));
    int wide[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Starts from the order left by the call before, not from 0 to 7. Ten entries are asked for
    // and eight exist, so the last two stay -1.
    dialog->random(again, 8, wide, 10);
    EXPECT_EQ(Ints(wide, wide + 10), (Ints{3, 1, 5, 0, 6, 2, 7, 4, -1, -1}));
    dialog->random(again, 0, wide, 3); // nothing to shuffle
    // The first entry left by the previous call, which shows that an empty input writes nothing.
    EXPECT_EQ(wide[0], 3);
    dialog->removeSelf();
}

TEST_F(BasicLayerTest, NumbersTimeAndExit) {
    SampleDialog* dialog = SampleDialog::createLayer();
    ASSERT_NE(dialog, nullptr);
    // An empty text counts as a number, while a sign, a space, a point or bytes outside the ASCII
    // digits do not.
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"", true}, {"0", true}, {"0123456789", true}, {"12a", false}, {"-1", false}, {" 1", false},
                 {"1.5", false}, {"\xef\xbc\x91", false}};
    for (const Case& c : cases) EXPECT_EQ(dialog->isNumber(c.text), c.number) << c.text;

    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The quarter second is exact in binary, so the result in milliseconds ends in exactly 250.
    // The time zone is set to UTC above, which makes the formatted text independent of the
    // machine.
    engine::Clock::setFixed(1700000000.25);
    EXPECT_EQ(dialog->getCurrentTimeUsev(), 1700000000250);
    EXPECT_EQ(dialog->getCurrentTime("%Y-%m-%d %H:%M:%S"), "2023-11-14 22:13:20");
    // A null format gives an empty text instead of reaching the formatter.
    EXPECT_EQ(dialog->getCurrentTime(nullptr), "");
    // The clock is shared, so the fixed time must not stay behind for later tests.
    engine::Clock::useSystem();

    // This call and the next have no result to compare; they just have to return.
    dialog->setUIType(3);
    dialog->Randompercentage(1, 2);
    // Ending goes through the director, which is still usable afterwards, so the dialog can be
    // closed normally.
    dialog->exitGame();
    EXPECT_TRUE(engine::Director::instance().isEnded());
    dialog->removeSelf();
}

} // namespace
