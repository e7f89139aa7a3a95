/*
 * Checks the scene graph node: child order, lookup and ownership, visibility and opacity down the
 * tree, transforms between node, parent and world space, and what joining or leaving a running
 * scene does. Geometry is compared with rectangles and points worked out by hand. Lifecycle tests
 * read a trace that the nodes write, and cleanup tests attach a timer, an action and listeners,
 * remove the node and ask what is left. Nodes come from the factories owned by the autorelease
 * pool, so a test that drains it or runs frames must hold what it still needs through a parent or
 * a RefPtr.
 */
#include "engine/scene/Node.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using scenetest::DirectorTest;
using scenetest::TraceNode;

namespace {

// Nodes made here stay outside the running scene until a test adds them to scene_, so tests that
// only build a tree see no enter or exit events.
class NodeTest : public DirectorTest {
protected:
    // The pool still holds the node after a parent lets go of it, so tests can read a removed node
    // as long as they do not drain.
    static Node* named(const std::string& name, int tag = Node::kInvalidTag) {
        Node* n = Node::create();
        n->setName(name);
        n->setTag(tag);
        return n;
    }
    // Joins the names in stored order. With one-letter names, a whole child list compares as one
    // short string.
    static std::string order(const Node* parent) {
        std::string out;
        for (const Node* c : parent->getChildren()) out += c->getName();
        return out;
    }
    scenetest::Trace trace;
};

// Rotations go through float sine and cosine, so the results may miss the hand-worked values by a
// tiny amount.
void expectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

// ---- tree ----

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* p = Node::create();
    p->addChild(named("a"), 0);
    p->addChild(named("b"), -1);
    p->addChild(named("c"), 0);
    p->addChild(named("d"), 1);
    p->addChild(named("e"), -1);
    // The two nodes at -1 come first in order of arrival, then the two at 0, then d.
    EXPECT_EQ(order(p), "beacd");

    p->reorderChild(p->getChildByName("a"), 0);  // to the end of its equals
    EXPECT_EQ(order(p), "becad");
    // d joins b and e at -1 and goes behind them, because a moved child counts as the latest
    // arrival.
    p->reorderChild(p->getChildByName("d"), -1);
    EXPECT_EQ(order(p), "bedca");
    p->getChildByName("c")->setLocalZOrder(0);  // same z: stays in place
    EXPECT_EQ(order(p), "bedca");
    // A real change of z moves the child at once, from the front to the back.
    p->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(order(p), "edcab");
    EXPECT_EQ(p->getChildByName("b")->getLocalZOrder(), 5);
}

TEST_F(NodeTest, AddChildKeepsTheChildsOwnZ) {
    Node* p = Node::create();
    Node* a = named("a");
    // The z is set before there is a parent. addChild without a z must use it, or a would come
    // first as the earlier arrival.
    a->setLocalZOrder(3);
    Node* b = named("b");
    p->addChild(a);
    p->addChild(b);
    EXPECT_EQ(order(p), "ba");
    EXPECT_EQ(a->getLocalZOrder(), 3);
}

TEST_F(NodeTest, LookupByTagAndNameReturnsTheFirstInChildOrder) {
    Node* p = Node::create();
    p->addChild(named("late", 5), 2);
    p->addChild(named("early", 5), -2);
    p->addChild(named("other", 6), 0);
    // The third argument can be a tag or a name. A name replaces the one the node had, so this
    // node is no longer called dup.
    p->addChild(named("dup", 7), 0, "twin");
    p->addChild(named("x", 8), 1, "twin");
    // The node called late was added first, but early has the lower z and so stands first in child
    // order.
    EXPECT_EQ(p->getChildByTag(5)->getName(), "early");
    EXPECT_EQ(p->getChildByTag(6)->getName(), "other");
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    EXPECT_EQ(p->getChildByName("twin")->getTag(), 7);
    EXPECT_EQ(p->getChildByName("nobody"), nullptr);
    Node* tagged = Node::create();
    p->addChild(tagged, 4, 42);
    EXPECT_EQ(p->getChildByTag(42), tagged);
    EXPECT_EQ(tagged->getLocalZOrder(), 4);
}

TEST_F(NodeTest, ParentRetainsChildrenAndReleasesThemOnRemoval) {
    Node* p = Node::create();
    // Without this the drain below would free the parent, and the child with it.
    engine::RefPtr<Node> keepParent(p);
    auto* child = TraceNode::create("c", &trace);
    p->addChild(child);
    EXPECT_EQ(child->getParent(), p);
    engine::AutoreleasePool::instance().drain();
    EXPECT_TRUE(trace.empty());  // the parent keeps it
    EXPECT_EQ(child->referenceCount(), 1);
    p->removeChild(child);
    // The parent held the last reference, so the child dies inside removeChild. There is no exit
    // event because the parent was never in a running scene.
    EXPECT_EQ(trace, (scenetest::Trace{"c.cleanup", "c.dtor"}));
    EXPECT_EQ(p->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovalCallsByTagNameAndFromParent) {
    Node* p = Node::create();
    Node* a = named("a", 1);
    Node* b = named("b", 2);
    Node* c = named("c", 1);
    Node* d = named("d", 3);
    // The nodes are not drained in this test, so the pool keeps the removed ones readable for the
    // getParent() checks.
    for (Node* n : {a, b, c, d}) p->addChild(n);
    p->removeChildByTag(1);  // only the first match
    EXPECT_EQ(order(p), "bcd");
    EXPECT_EQ(a->getParent(), nullptr);
    p->removeChildByName("c");
    EXPECT_EQ(order(p), "bd");
    d->removeFromParent();
    EXPECT_EQ(order(p), "b");
    EXPECT_EQ(d->getParent(), nullptr);
    d->removeFromParent();  // no parent: nothing happens
    p->removeChildByTag(77);
    p->removeChild(d);  // not a child: nothing happens
    EXPECT_EQ(order(p), "b");
    p->addChild(named("e"));
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(NodeTest, RefusedChildrenLogAndKeepTheirTagAndName) {
    engine::LogCapture log;
    Node* p = Node::create();
    Node* c = named("c", 5);
    p->addChild(c);
    Node* other = Node::create();
    // The tag and name overloads must find out that the child is refused before they write to it;
    // otherwise c would end up with tag 9 or a new name while still under p.
    other->addChild(c, 0, 9);
    other->addChild(c, 0, std::string("renamed"));
    EXPECT_EQ(c->getParent(), p);
    EXPECT_EQ(c->getTag(), 5);
    EXPECT_EQ(c->getName(), "c");
    p->addChild(p);
    c->addChild(p);  // an ancestor under its descendant would be a cycle
    p->addChild(nullptr);
    p->addChild(nullptr, 0, 3);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    // Two tries to give c a second parent, one self-add, one cycle and two nulls make 6 lines. The
    // first, valid add logs nothing.
    EXPECT_EQ(log.lines().size(), 6u);
}

TEST_F(NodeTest, RootNodeAndVisibilityInTree) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    EXPECT_EQ(leaf->getRootNode(), root);
    EXPECT_TRUE(leaf->isVisibleInTree());
    // isVisible() reports the node's own flag, while isVisibleInTree() also needs every ancestor
    // to be visible. Hiding the root therefore changes the second for mid and leaf but not the
    // first.
    root->setVisible(false);
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
    EXPECT_FALSE(mid->isVisibleInTree());
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_FALSE(leaf->isVisibleInTree());
    EXPECT_TRUE(mid->isVisibleInTree());
}

TEST_F(NodeTest, OpacityCascadesOnlyThroughParentsThatCascade) {
    struct Case {
        bool grandCascades;
        bool parentCascades;
        uint8_t expected;
    };
    // Opacities: grandparent 51, parent 128, child 200.
    const Case cases[] = {
        {false, false, 200},
        {false, true, 100},  // 200 * 128 / 255
        {true, false, 200},  // the chain stops at the parent
        {true, true, 20},    // 200 * 128/255 * 51/255
    };
    for (const auto& c : cases) {
        Node* g = Node::create();
        Node* p = Node::create();
        Node* k = Node::create();
        g->addChild(p);
        p->addChild(k);
        // The opacities and flags are set after the tree is built, so the displayed value has to
        // follow later changes and not just the state at addChild.
        g->setOpacity(51);
        p->setOpacity(128);
        k->setOpacity(200);
        g->setCascadeOpacityEnabled(c.grandCascades);
        p->setCascadeOpacityEnabled(c.parentCascades);
        EXPECT_EQ(k->getDisplayedOpacity(), c.expected) << c.grandCascades << c.parentCascades;
        // The cascade affects only the displayed value; the node's own opacity stays as set.
        EXPECT_EQ(k->getOpacity(), 200);
    }
}

// ---- geometry ----

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
        {"lower-left anchor", {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
        {"upper-right anchor", {1, 1}, 1, 1, 0, {100, 50, 100, 50}},
        {"scale 2 about the centre", {0.5f, 0.5f}, 2, 2, 0, {100, 50, 200, 100}},
        {"uneven scale", {0, 0}, 2, 0.5f, 0, {200, 100, 200, 25}},
        {"flip x", {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
        {"flip y twice as big", {0, 0}, 1, -2, 0, {200, 0, 100, 100}},
        {"flip about the centre", {0.5f, 0.5f}, -1, -1, 0, {150, 75, 100, 50}},
        {"quarter turn about the centre", {0.5f, 0.5f}, 1, 1, 90, {175, 50, 50, 100}},
        {"quarter turn about the corner", {0, 0}, 1, 1, 90, {200, 0, 50, 100}},
        {"half turn about the corner", {0, 0}, 1, 1, 180, {100, 50, 100, 50}},
        {"scaled quarter turn", {0, 0}, 2, 1, -90, {150, 100, 50, 200}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        expectRect(n->getBoundingBox(), c.expected, c.what);
    }
}

TEST_F(NodeTest, BoundingBoxIgnoresTheParentAndDiagonalTurnsGrowIt) {
    Node* parent = Node::create();
    parent->setScale(3);
    parent->setPosition(50, 50);
    Node* n = Node::create();
    n->setContentSize({10, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setRotation(45);
    parent->addChild(n);
    // Half the diagonal of a 10 x 10 square is about 7.07. The parent's scale of 3 and its offset
    // of 50 must not show up, as the box is in parent space.
    const float half = 5 * std::sqrt(2.0f);
    expectRect(n->getBoundingBox(), {-half, -half, 2 * half, 2 * half}, "45 degrees");
}

TEST_F(NodeTest, WorldAndNodeSpaceConversions) {
    // Parent: lower-left anchor at (100, 50), scale 2. Child: 40 x 20, centre
    // anchor at (10, 20) in the parent, turned 90 degrees clockwise.
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    child->setRotation(90);
    parent->addChild(child);
    struct Case {
        Vec2 local;
        Vec2 world;
    };
    // Corner (0, 0) is (-20, -10) from the anchor. Turned clockwise it becomes (-10, 20), and
    // adding the position (10, 20) gives (0, 40) in the parent. Doubled and moved by (100, 50),
    // that is (100, 130).
    const Case cases[] = {
        {{0, 0}, {100, 130}},
        {{20, 10}, {120, 90}},  // the anchor lands on the child's position
        {{40, 0}, {100, 50}},
        {{40, 20}, {140, 50}},
        {{0, 20}, {140, 130}},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.local.x) + "," + std::to_string(c.local.y);
        // Both directions are checked against fixed numbers as well, since a round trip alone
        // would also pass if the two shared the same mistake.
        expectVec(child->convertToWorldSpace(c.local), c.world, "to world " + what);
        expectVec(child->convertToNodeSpace(c.world), c.local, "to node " + what);
        expectVec(child->convertToNodeSpace(child->convertToWorldSpace(c.local)), c.local, "round trip " + what);
    }
    // The AR calls measure from the anchor instead of the lower-left corner, so they differ from
    // the plain ones by (20, 10).
    expectVec(child->convertToNodeSpaceAR({120, 90}), {0, 0}, "AR at the anchor");
    expectVec(child->convertToNodeSpaceAR({100, 130}), {-20, -10}, "AR at the corner");
    expectVec(child->convertToWorldSpaceAR({0, 0}), {120, 90}, "AR to world");
    expectVec(parent->convertToNodeSpace({120, 90}), {10, 20}, "parent space");
}

TEST_F(NodeTest, ScaledNodeRoundTripsWithAnchorAndNegativeScale) {
    Node* n = Node::create();
    n->setContentSize({64, 32});
    n->setAnchorPoint({0.25f, 0.75f});
    n->setPosition(300, 200);
    n->setScale(-1.5f, 0.5f);
    n->setRotation(30);
    // One of the points lies outside the node; the conversion is a plain transform and does not
    // clamp to the content.
    for (Vec2 p : {Vec2{0, 0}, Vec2{64, 32}, Vec2{-10, 7.5f}, Vec2{16, 24}}) {
        expectVec(n->convertToNodeSpace(n->convertToWorldSpace(p)), p, "round trip");
    }
    // The anchor lies at 64 * 0.25 = 16 and 32 * 0.75 = 24. Scale and rotation leave that point
    // alone, so the result is the position itself.
    expectVec(n->convertToWorldSpace({16, 24}), {300, 200}, "anchor maps to the position");
}

TEST_F(NodeTest, IgnoreAnchorPointForPosition) {
    struct Case {
        const char* what;
        float scale;
        float rotation;
        Rect expected;
    };
    // A 100 x 50 node with a centre anchor, ignoring it, at (10, 20).
    const Case cases[] = {
        {"plain", 1, 0, {10, 20, 100, 50}},
        {"half turn stays in place", 1, 180, {10, 20, 100, 50}},
        {"scale turns about the anchor", 2, 0, {-40, -5, 200, 100}},
        {"quarter turn about the anchor", 1, 90, {35, -5, 50, 100}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setIgnoreAnchorPointForPosition(true);
        n->setPosition(10, 20);
        n->setScale(c.scale);
        n->setRotation(c.rotation);
        expectRect(n->getBoundingBox(), c.expected, c.what);
    }
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setIgnoreAnchorPointForPosition(true);
    n->setPosition(10, 20);
    expectVec(n->convertToWorldSpace({0, 0}), {10, 20}, "corner at the position");
    // The anchor is still half the content size away from the corner, so the AR origin is not the
    // position here.
    expectVec(n->convertToWorldSpaceAR({0, 0}), {60, 45}, "anchor");
}

TEST_F(NodeTest, SceneFillsTheVisibleAreaFromTheOrigin) {
    EXPECT_EQ(scene_->getContentSize(), (Size{800, 480}));
    expectRect(scene_->getBoundingBox(), {0, 0, 800, 480}, "scene");
    // A scene has no offset or scale of its own, so children placed straight in it have world
    // coordinates as positions.
    expectVec(scene_->convertToWorldSpace({123, 45}), {123, 45}, "scene space is world space");
}

// ---- lifecycle ----

class LifecycleTest : public NodeTest {
protected:
    // a with children c (z -1) and b (z 1); b has child d.
    TraceNode* makeTree() {
        auto* a = TraceNode::create("a", &trace);
        auto* b = TraceNode::create("b", &trace);
        auto* c = TraceNode::create("c", &trace);
        auto* d = TraceNode::create("d", &trace);
        // b is added before c but has the higher z, so a trace in child order, with c first,
        // differs from one in order of arrival.
        a->addChild(b, 1);
        a->addChild(c, -1);
        b->addChild(d);
        return a;
    }
};

TEST_F(LifecycleTest, JoiningAndLeavingARunningSceneCallsTheHooksAtOnce) {
    TraceNode* a = makeTree();
    EXPECT_TRUE(trace.empty());  // not in a running scene yet
    scene_->addChild(a);
    // Children come before their parent in both passes, and the done pass starts only after the
    // whole branch has entered.
    EXPECT_EQ(trace, (scenetest::Trace{"c.enter", "d.enter", "b.enter", "a.enter", "c.done", "d.done", "b.done",
                                       "a.done"}));
    EXPECT_TRUE(a->isRunning());
    // These nodes were given no tag, so the lookup finds the first child, c.
    EXPECT_TRUE(a->getChildByTag(Node::kInvalidTag)->isRunning());
    trace.clear();
    // Leaves the tree as the only owner. Otherwise the pool would keep the nodes alive and the
    // destructor events would be missing below.
    engine::AutoreleasePool::instance().drain();
    // Exit runs from the leaves up, cleanup from the top down. This call also frees a, so the
    // pointer must not be used after it.
    a->removeFromParent();
    EXPECT_EQ(trace, (scenetest::Trace{"c.exit", "d.exit", "b.exit", "a.exit", "a.cleanup", "c.cleanup", "b.cleanup",
                                       "d.cleanup", "a.dtor", "c.dtor", "b.dtor", "d.dtor"}));
}

TEST_F(LifecycleTest, NodesOutsideARunningSceneGetNoHooks) {
    Node* loose = Node::create();
    TraceNode* a = makeTree();
    loose->addChild(a);
    EXPECT_FALSE(a->isRunning());
    // Removal with cleanup would write cleanup events even outside a running scene; false keeps
    // the trace empty.
    a->removeFromParentAndCleanup(false);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, AddingToARunningParentEntersOnlyTheNewBranch) {
    TraceNode* a = makeTree();
    scene_->addChild(a);
    trace.clear();
    auto* e = TraceNode::create("e", &trace);
    a->getChildByName("")->addChild(e);  // first child in order: c
    // The nodes already running must not enter a second time.
    EXPECT_EQ(trace, (scenetest::Trace{"e.enter", "e.done"}));
    EXPECT_EQ(e->getParent()->getLocalZOrder(), -1);
}

TEST_F(LifecycleTest, RemoveAllChildrenExitsEachChild) {
    TraceNode* a = makeTree();
    scene_->addChild(a);
    engine::AutoreleasePool::instance().drain();
    trace.clear();
    a->removeAllChildrenWithCleanup(false);
    // The children die once the removal is over, not in the middle of it.
    EXPECT_EQ(trace, (scenetest::Trace{"c.exit", "d.exit", "b.exit", "c.dtor", "b.dtor", "d.dtor"}));
    EXPECT_TRUE(a->isRunning());
}

// ---- cleanup of timers, actions and listeners ----

class CleanupTest : public NodeTest {
protected:
    // Holds one node together with what was attached to it, so the state can still be checked
    // after the node has been removed.
    struct Armed {
        Node* node;
        engine::RefPtr<scenetest::StepAction> action;  // outlives its stop, for the checks
        engine::TouchListener* touch;
        engine::KeypadListener* keys;
        int* fired;
    };
    // Attaches a timer of 0.1 s, an action and a touch and a keypad listener to the node. The
    // timer writes through the pointer, so the counter must live until the timer is stopped.
    Armed arm(Node* n, int* fired) {
        n->schedule([fired](float) { ++*fired; }, 0.1f, "tick");
        auto* action = scenetest::StepAction::create(-1);
        n->runAction(action);
        auto* touch = engine::TouchListener::create();
        touch->onBegan = [](engine::Touch*) { return true; };
        director().getTouchDispatcher().addListener(touch, n);
        auto* keys = engine::KeypadListener::create();
        director().getKeypadDispatcher().addListener(keys, n);
        return {n, action, touch, keys, fired};
    }
    // All four kinds must agree: a removal either leaves everything attached or takes everything
    // off.
    static void expectArmed(const Armed& a, bool on) {
        EXPECT_EQ(a.node->isScheduled("tick"), on);
        EXPECT_EQ(a.node->getNumberOfRunningActions(), on ? 1u : 0u);
        EXPECT_EQ(director().getTouchDispatcher().hasListeners(a.node), on);
        EXPECT_EQ(director().getKeypadDispatcher().hasListeners(a.node), on);
    }
    int parentFired = 0;
    int childFired = 0;
};

TEST_F(CleanupTest, RemovalWithCleanupStopsEverythingInTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    Armed p = arm(parent, &parentFired);
    Armed c = arm(child, &childFired);
    // Removal would drop the last references once the pool has drained, and the nodes are queried
    // and added again afterwards.
    engine::RefPtr<Node> keepParent(parent);
    engine::RefPtr<Node> keepChild(child);
    // Stops before the timer's first shot at 6 frames, so a count of 0 at the end covers the whole
    // test.
    frames(3);
    parent->removeFromParent();
    expectArmed(p, false);
    expectArmed(c, false);
    EXPECT_EQ(p.action->stops, 1);
    EXPECT_EQ(c.action->stops, 1);
    // Adding the nodes back must not revive what was cleaned up; 20 frames would leave room for
    // three shots.
    scene_->addChild(parent);
    frames(20);
    EXPECT_EQ(parentFired, 0);
    EXPECT_EQ(childFired, 0);
}

TEST_F(CleanupTest, RemovalWithoutCleanupHoldsEverythingUntilReAdded) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene_->addChild(parent);
    Armed p = arm(parent, &parentFired);
    Armed c = arm(child, &childFired);
    // The parent keeps the child alive in turn, so one reference is enough.
    engine::RefPtr<Node> keepParent(parent);
    frames(3);  // halfway to the 6-frame interval
    EXPECT_EQ(p.action->stepped, 3);
    parent->removeFromParentAndCleanup(false);
    // Everything is still registered but on hold: the 100 frames outside the scene add no timer
    // time and no action steps.
    expectArmed(p, true);
    expectArmed(c, true);
    frames(100);
    EXPECT_EQ(parentFired, 0);
    EXPECT_EQ(c.action->stepped, 3);
    scene_->addChild(parent);
    frames(2);
    EXPECT_EQ(parentFired, 0);
    frames(1);  // frames 3 + 3 of running time: 0.1 s
    EXPECT_EQ(parentFired, 1);
    EXPECT_EQ(childFired, 1);
    EXPECT_EQ(c.action->stepped, 6);
}

TEST_F(CleanupTest, EachRemovalCallCleansUpOnlyWhenAsked) {
    struct Case {
        const char* what;
        // Takes both nodes, so calls made on the parent and calls made on the child fit in one
        // table.
        std::function<void(Node* parent, Node* child)> remove;
        bool cleaned;
    };
    const Case cases[] = {
        {"removeChild", [](Node* p, Node* c) { p->removeChild(c); }, true},
        {"removeChild keep", [](Node* p, Node* c) { p->removeChild(c, false); }, false},
        {"removeChildByTag", [](Node*, Node* c) { c->getParent()->removeChildByTag(31); }, true},
        {"removeChildByTag keep", [](Node* p, Node*) { p->removeChildByTag(31, false); }, false},
        {"removeChildByName", [](Node* p, Node*) { p->removeChildByName("victim"); }, true},
        {"removeChildByName keep", [](Node* p, Node*) { p->removeChildByName("victim", false); }, false},
        {"removeFromParent", [](Node*, Node* c) { c->removeFromParent(); }, true},
        {"removeFromParentAndCleanup keep", [](Node*, Node* c) { c->removeFromParentAndCleanup(false); }, false},
        {"removeAllChildren", [](Node* p, Node*) { p->removeAllChildren(); }, true},
        {"removeAllChildrenWithCleanup keep", [](Node* p, Node*) { p->removeAllChildrenWithCleanup(false); }, false},
    };
    for (const auto& c : cases) {
        Node* child = Node::create();
        engine::RefPtr<Node> keep(child);
        // The tag and the name are there for the cases that remove by lookup.
        scene_->addChild(child, 0, 31);
        child->setName("victim");
        int fired = 0;
        Armed armed = arm(child, &fired);
        c.remove(scene_, child);
        EXPECT_EQ(child->getParent(), nullptr) << c.what;
        EXPECT_FALSE(child->isRunning()) << c.what;
        // expectArmed prints no case name of its own, so the scope adds it to a failure.
        SCOPED_TRACE(c.what);
        expectArmed(armed, !c.cleaned);
        // In the keep cases the timer is still registered and points at this round's counter,
        // which is about to go out of scope.
        child->cleanup();
    }
}

} // namespace

namespace {

// ---- factories ----

TEST_F(NodeTest, FactoriesReturnAutoreleasedObjects) {
    struct Case {
        const char* what;
        std::function<engine::Ref*()> make;
        std::string className;
    };
    const Case cases[] = {
        {"node", [] { return Node::create(); }, "Node"},
        {"scene", [] { return engine::Scene::create(); }, "Scene"},
        {"layer", [] { return engine::Layer::create(); }, "Layer"},
        {"touch listener", [] { return engine::TouchListener::create(); }, ""},
        {"keypad listener", [] { return engine::KeypadListener::create(); }, ""},
    };
    for (const auto& c : cases) {
        // Starts with an empty pool, so what it holds next comes from the factory under test.
        engine::AutoreleasePool::instance().drain();
        engine::Ref* obj = c.make();
        ASSERT_NE(obj, nullptr) << c.what;
        // A count of 1 together with membership in the pool means that the pool is the only owner
        // and the caller has nothing to release.
        EXPECT_EQ(obj->referenceCount(), 1) << c.what;
        EXPECT_TRUE(engine::AutoreleasePool::instance().contains(obj)) << c.what;
        // The listeners are not nodes, so they skip this block and their class name is not
        // compared.
        if (auto* n = dynamic_cast<Node*>(obj)) {
            EXPECT_EQ(n->getClassName(), c.className) << c.what;
            std::string text;
            EXPECT_FALSE(n->getDisplayText(text)) << c.what;
        }
        // Watches the object without owning it. After the drain the plain pointer is dangling, and
        // only the weak reference may be asked.
        engine::WeakRef<engine::Ref> weak(obj);
        engine::AutoreleasePool::instance().drain();
        EXPECT_TRUE(weak.expired()) << c.what;
    }
}

TEST_F(NodeTest, LayerFillsTheScreenLikeAScene) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{800, 480}));
    // With the anchor ignored, position (0, 0) places the lower-left corner, so the layer covers
    // the screen wherever its anchor is.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    expectRect(layer->getBoundingBox(), {0, 0, 800, 480}, "layer");
}

// A node whose init fails: its factory gives null and nothing leaks.
class FailingNode : public Node {
public:
    // The node joins the pool only after init has succeeded. On failure the factory is still the
    // sole owner and can delete it directly; with autorelease first, the pool would later release
    // a deleted object.
    static FailingNode* create() {
        auto* n = new FailingNode();
        if (!n->init()) {
            delete n;
            return nullptr;
        }
        n->autorelease();
        return n;
    }
    bool init() override { return false; }
};

TEST_F(NodeTest, FailedInitGivesNull) {
    // An unchanged pool size shows that the failed node was not left behind there.
    size_t before = engine::AutoreleasePool::instance().size();
    EXPECT_EQ(FailingNode::create(), nullptr);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), before);
}

} // namespace
