/*
 * Drives single touches through the director's touch dispatcher and compares the trace its
 * listeners write with the expected calls. A Began walks the listeners from the node drawn last to
 * the one drawn first, and those whose onBegan returns true claim the touch and get its later
 * phases. A claim by a swallowing listener ends the walk. Much of the rest changes the scene, the
 * listeners or the touch itself from inside a handler, where the dispatcher must neither call what
 * is gone nor free what is still running.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::TouchPhase;
using engine::Vec2;
using scenetest::DirectorTest;
using scenetest::Trace;
using scenetest::TraceNode;

namespace {

class TouchTest : public DirectorTest {
protected:
    static engine::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // A listener on node that writes "<label>.<phase>" and claims when told to.
    TouchListener* listen(Node* node, const std::string& label, bool claim, bool swallow = false) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The return value is the claim: with false the listener hears nothing more of this touch.
        l->onBegan = [this, label, claim](Touch*) {
            trace.push_back(label + ".began");
            return claim;
        };
        l->onMoved = [this, label](Touch*) { trace.push_back(label + ".moved"); };
        l->onEnded = [this, label](Touch*) { trace.push_back(label + ".ended"); };
        l->onCancelled = [this, label](Touch*) { trace.push_back(label + ".cancelled"); };
        touches().addListener(l, node);
        return l;
    }
    Node* add(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Sends no Moved in between. The point does not choose who hears: the nodes here are given no
    // size and still get the touch.
    static void tap(Vec2 p = {5, 5}) {
        touches().dispatch(TouchPhase::Began, p);
        touches().dispatch(TouchPhase::Ended, p);
    }
    Trace trace;
};

TEST_F(TouchTest, NodeDrawnLastGetsTheTouchFirst) {
    // Scene children: a (z 0), b (z 0, added later), c (z 1); a has a0 (z -1) and a1 (z 0).
    Node* a = add(scene_);
    // Added before b but with a higher z, to show that z counts for more than the order of adding.
    Node* c = add(scene_, 1);
    Node* b = add(scene_);
    Node* a1 = add(a);
    Node* a0 = add(a, -1);
    listen(scene_, "scene", false);
    listen(a0, "a0", false);
    listen(a, "a", false);
    listen(a1, "a1", false);
    listen(b, "b", false);
    listen(c, "c", false);
    listen(b, "b-second", false);  // same node: in the order added
    // The drawing order is scene, a0, a, a1, b, c, and the touch goes through it backwards. A
    // child with negative z is drawn before its parent, so a0 hears after a.
    tap();
    EXPECT_EQ(trace, (Trace{"c.began", "b.began", "b-second.began", "a1.began", "a.began", "a0.began", "scene.began"}));
}

TEST_F(TouchTest, OrderFollowsReorderAndZChanges) {
    Node* a = add(scene_);
    Node* b = add(scene_);
    listen(a, "a", false);
    listen(b, "b", false);
    tap();
    // The z is the same as before, but a reordered node goes behind its equals. It is thus drawn
    // last and hears first in the second tap.
    scene_->reorderChild(a, 0);  // a now comes after b among equals
    tap();
    b->setLocalZOrder(2);
    tap();
    EXPECT_EQ(trace, (Trace{"b.began", "a.began", "a.began", "b.began", "b.began", "a.began"}));
}

TEST_F(TouchTest, OnlyClaimingListenersGetTheRestOfTheTouch) {
    Node* top = add(scene_, 2);
    Node* mid = add(scene_, 1);
    Node* low = add(scene_, 0);
    listen(top, "top", false);
    listen(mid, "mid", true);  // claims without swallowing
    listen(low, "low", true);
    // mid claims but does not swallow, so the touch goes on to low and both hold it. top declined
    // and gets none of the later phases.
    touches().dispatch(TouchPhase::Began, {1, 1});
    touches().dispatch(TouchPhase::Moved, {2, 2});
    touches().dispatch(TouchPhase::Ended, {3, 3});
    EXPECT_EQ(trace, (Trace{"top.began", "mid.began", "low.began", "mid.moved", "low.moved", "mid.ended",
                            "low.ended"}));
    EXPECT_FALSE(touches().isTouchActive());
}

TEST_F(TouchTest, SwallowingHidesTheTouchOnlyWhenClaimed) {
    struct Case {
        const char* what;
        bool claim;
        bool swallow;
        Trace expected;
    };
    const Case cases[] = {
        {"claims and swallows", true, true, {"top.began", "top.ended"}},
        {"swallows without claiming", false, true, {"top.began", "low.began", "low.ended"}},
        {"claims without swallowing", true, false, {"top.began", "low.began", "top.ended", "low.ended"}},
    };
    for (const auto& c : cases) {
        // All rows share one fixture, so the dispatcher and the trace are reset before each row
        // and the nodes taken out after it.
        touches().reset();
        trace.clear();
        Node* top = add(scene_, 10);
        Node* low = add(scene_, 5);
        listen(top, "top", c.claim, c.swallow);
        listen(low, "low", true);
        tap();
        EXPECT_EQ(trace, c.expected) << c.what;
        top->removeFromParent();
        low->removeFromParent();
    }
}

TEST_F(TouchTest, HiddenNodesAndTheirSubtreesGetNothing) {
    Node* shown = add(scene_);
    Node* hidden = add(scene_, 1);
    Node* underHidden = add(hidden);
    Node* deep = add(underHidden);
    listen(shown, "shown", true);
    listen(hidden, "hidden", true);
    listen(underHidden, "under", true);
    listen(deep, "deep", true);
    // The nodes below keep their own visible flag; one hidden ancestor is enough to shut them out.
    hidden->setVisible(false);
    tap();
    EXPECT_EQ(trace, (Trace{"shown.began", "shown.ended"}));
    trace.clear();
    hidden->setVisible(true);
    // The cut is now one level lower: hidden hears again, before shown because of its z, while
    // under and deep stay out.
    underHidden->setVisible(false);
    tap();
    EXPECT_EQ(trace, (Trace{"hidden.began", "shown.began", "hidden.ended", "shown.ended"}));
}

TEST_F(TouchTest, HandlerThatHidesALowerNodeKeepsTheTouchFromIt) {
    Node* top = add(scene_, 1);
    Node* low = add(scene_, 0);
    auto* l = listen(top, "top", false);
    // Replaces the handler from listen(), so top writes nothing. The trace stays empty only if
    // low's visibility is looked at when its turn comes, not just when the touch starts.
    l->onBegan = [&](Touch*) {
        low->setVisible(false);
        return false;
    };
    listen(low, "low", true);
    tap();
    EXPECT_TRUE(trace.empty());
}

TEST_F(TouchTest, ListenersOfRemovedNodesAreGone) {
    Node* cleaned = add(scene_);
    Node* kept = add(scene_);
    // The node is put back further down, so something has to own it while it is outside the scene.
    engine::RefPtr<Node> keep(kept);
    listen(cleaned, "cleaned", true);
    listen(kept, "kept", true);
    cleaned->removeFromParent();
    EXPECT_FALSE(touches().hasListeners(cleaned));
    // Without cleanup the listener stays registered, unlike the one above, and works again once
    // the node is back in the scene.
    kept->removeFromParentAndCleanup(false);
    EXPECT_TRUE(touches().hasListeners(kept));
    tap();
    EXPECT_TRUE(trace.empty());  // neither is in the running scene
    scene_->addChild(kept);
    tap();
    EXPECT_EQ(trace, (Trace{"kept.began", "kept.ended"}));
}

TEST_F(TouchTest, DyingNodeTakesItsListenersWithIt) {
    {
        Node* loose = Node::create();
        listen(loose, "loose", true);
        EXPECT_TRUE(touches().hasListeners(loose));
    }
    engine::AutoreleasePool::instance().drain();  // the node had no owner
    tap();
    EXPECT_TRUE(trace.empty());
}

TEST_F(TouchTest, ANodeKeepsItsListenersUntilTheLastIsRemoved) {
    // The dispatcher counts each node's listeners; a count that drifts would
    // leave a dying node's listener behind, or skip one that is still there.
    Node* n = add(scene_);
    // These references keep the node and both listeners alive after their removal, so that their
    // state can still be read.
    engine::RefPtr<Node> keep(n);
    engine::RefPtr<TouchListener> first(listen(n, "first", false));
    engine::RefPtr<TouchListener> second(listen(n, "second", false));
    // A handler above takes the first one off twice, while the touch is being
    // delivered: the second removal changes nothing.
    auto* above = listen(add(scene_, 1), "above", false);
    above->onBegan = [&](Touch*) {
        touches().removeListener(first.get());
        touches().removeListener(first.get());
        trace.push_back(touches().hasListeners(n) ? "n.listens" : "n.deaf");
        return false;
    };
    // The count of 1 checked for second below also depends on this, since a reference left in the
    // pool would add to it.
    frames(1);  // the pool lets go of the new listeners
    tap();
    // first was removed after the walk had begun and is passed over, while second still gets its
    // turn.
    EXPECT_EQ(trace, (Trace{"n.listens", "second.began"}));
    EXPECT_TRUE(touches().hasListeners(n));
    EXPECT_EQ(first->getNode(), nullptr);
    n->removeFromParent();  // with cleanup
    EXPECT_FALSE(touches().hasListeners(n));
    EXPECT_EQ(second->getNode(), nullptr);
    // The reference left is the RefPtr's own, so the dispatcher has released its hold.
    EXPECT_EQ(second->referenceCount(), 1);
    // A removed listener can serve again.
    touches().removeListener(above);
    // above has to be gone by now, or its handler would take first off again in the next tap.
    touches().addListener(first.get(), n);
    scene_->addChild(n);
    trace.clear();
    tap();
    EXPECT_EQ(trace, Trace{"first.began"});
    EXPECT_TRUE(touches().hasListeners(n));
}

TEST_F(TouchTest, ClaimedListenerRemovedMidTouchGetsNoMore) {
    Node* a = add(scene_);
    Node* b = add(scene_);
    listen(a, "a", true);
    auto* lb = listen(b, "b", true);
    // Both claim, b first as it is drawn last. They then lose their listeners in two ways: b's is
    // removed directly, a's goes with the cleanup of its node.
    touches().dispatch(TouchPhase::Began, {0, 0});
    touches().removeListener(lb);
    a->removeFromParent();
    touches().dispatch(TouchPhase::Moved, {1, 0});
    touches().dispatch(TouchPhase::Ended, {2, 0});
    EXPECT_EQ(trace, (Trace{"b.began", "a.began"}));
}

TEST_F(TouchTest, EarlierHandlerRemovingALaterListenerStopsItsBegan) {
    Node* top = add(scene_, 1);
    Node* low = add(scene_, 0);
    // Captured by reference, because the handler is written before the listener it removes exists.
    TouchListener* lowListener = nullptr;
    auto* l = listen(top, "top", false);
    l->onBegan = [&](Touch*) {
        trace.push_back("top.began");
        touches().removeListener(lowListener);
        return false;
    };
    lowListener = listen(low, "low", true);
    tap();
    EXPECT_EQ(trace, (Trace{"top.began"}));
    EXPECT_FALSE(touches().hasListeners(low));
}

TEST_F(TouchTest, NodeRemovedByItsOwnHandlerLivesUntilTheHandlerReturns) {
    struct Case {
        const char* what;
        TouchPhase phase;
    };
    const Case cases[] = {{"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"ended", TouchPhase::Ended}};
    for (const auto& c : cases) {
        trace.clear();
        auto* n = TraceNode::create("n", &trace);
        scene_->addChild(n);
        engine::AutoreleasePool::instance().drain();  // the scene is the only owner
        trace.clear();
        auto* l = TouchListener::create();
        // Shared by the three phases. Removing the node runs its exit and cleanup at once, but its
        // destructor has to wait until the handler is back.
        auto selfRemove = [&, n](Touch*) {
            n->removeFromParent();
            trace.push_back("handler goes on");
            n->setTag(2);  // ASan: the node is still alive
        };
        l->onBegan = [&, n, c, selfRemove](Touch* t) {
            if (c.phase == TouchPhase::Began) selfRemove(t);
            return true;
        };
        // No check of the phase is needed. The first of these to run removes the node and its
        // listener, so the Ended that closes the loop finds nobody to call.
        l->onMoved = selfRemove;
        l->onEnded = selfRemove;
        touches().addListener(l, n);
        touches().dispatch(TouchPhase::Began, {0, 0});
        if (c.phase != TouchPhase::Began) touches().dispatch(c.phase, {1, 1});
        touches().dispatch(TouchPhase::Ended, {2, 2});
        EXPECT_EQ(trace, (Trace{"n.exit", "n.cleanup", "handler goes on", "n.dtor"})) << c.what;
    }
}

TEST_F(TouchTest, SecondBeganCancelsTheTouchInProgress) {
    Node* n = add(scene_);
    int ids[2] = {0, 0};
    auto* l = listen(n, "n", true);
    int count = 0;
    l->onBegan = [&](Touch* t) {
        // Two Began calls fill ids[0] and ids[1]; the array has no room for a third.
        ids[count++] = t->getId();
        trace.push_back("n.began");
        return true;
    };
    touches().dispatch(TouchPhase::Began, {0, 0});
    // One touch is followed at a time, so this first ends the old one with Cancelled and then
    // starts another under a new id.
    touches().dispatch(TouchPhase::Began, {9, 9});
    touches().dispatch(TouchPhase::Ended, {9, 9});
    EXPECT_EQ(trace, (Trace{"n.began", "n.cancelled", "n.began", "n.ended"}));
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(TouchTest, StrayPhasesWithoutATouchAreIgnored) {
    Node* n = add(scene_);
    listen(n, "n", true);
    // The listener would claim, but only a Began starts a touch. Without one there is nothing to
    // move, end or cancel, and the calls do nothing.
    touches().dispatch(TouchPhase::Moved, {1, 1});
    touches().dispatch(TouchPhase::Ended, {1, 1});
    touches().dispatch(TouchPhase::Cancelled, {1, 1});
    touches().cancelActiveTouch();
    EXPECT_TRUE(trace.empty());
}

TEST_F(TouchTest, CancelActiveTouchSendsCancelled) {
    Node* n = add(scene_);
    listen(n, "n", true);
    touches().dispatch(TouchPhase::Began, {1, 1});
    EXPECT_TRUE(touches().isTouchActive());
    touches().cancelActiveTouch();
    // The touch is over by now, so this counts as a stray phase and reaches no one.
    touches().dispatch(TouchPhase::Ended, {1, 1});
    EXPECT_EQ(trace, (Trace{"n.began", "n.cancelled"}));
}

TEST_F(TouchTest, TouchCarriesItsLocations) {
    Node* n = add(scene_);
    std::vector<std::vector<Vec2>> seen;
    auto* l = TouchListener::create();
    auto record = [&](Touch* t) {
        // Reads the four values during the call, since they change with each phase of the touch.
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()});
    };
    l->onBegan = [&](Touch* t) {
        record(t);
        return true;
    };
    l->onMoved = record;
    l->onEnded = record;
    touches().addListener(l, n);
    touches().dispatch(TouchPhase::Began, {10, 20});
    touches().dispatch(TouchPhase::Moved, {15, 18});
    touches().dispatch(TouchPhase::Ended, {30, 40});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}, {0, 0}}));
    // The delta is the location minus the previous one: (15, 18) - (10, 20) = (5, -2). In the next
    // row it is (30, 40) - (15, 18) = (15, 22). The start stays at (10, 20) throughout.
    EXPECT_EQ(seen[1], (std::vector<Vec2>{{15, 18}, {10, 20}, {10, 20}, {5, -2}}));
    EXPECT_EQ(seen[2], (std::vector<Vec2>{{30, 40}, {15, 18}, {10, 20}, {15, 22}}));
}

TEST_F(TouchTest, DisabledListenersAndDispatcherGetNothing) {
    Node* a = add(scene_);
    Node* b = add(scene_);
    listen(a, "a", true);
    auto* lb = listen(b, "b", true);
    // This switch mutes one listener and the dispatcher's mutes them all. Neither unregisters
    // anything, so b is back in its old place once both are on.
    lb->setEnabled(false);
    tap();
    EXPECT_EQ(trace, (Trace{"a.began", "a.ended"}));
    trace.clear();
    touches().setEnabled(false);
    tap();
    EXPECT_TRUE(trace.empty());
    touches().setEnabled(true);
    lb->setEnabled(true);
    tap();
    EXPECT_EQ(trace, (Trace{"b.began", "a.began", "b.ended", "a.ended"}));
}

TEST_F(TouchTest, NodesOutsideTheRunningSceneGetNothing) {
    Node* loose = Node::create();
    // Having a parent is not enough to be heard: the topmost ancestor has to be the running scene.
    Node* child = add(loose);
    listen(loose, "loose", true);
    listen(child, "child", true);
    tap();
    director().replaceScene(engine::Scene::create());
    Node* old = add(scene_);  // scene_ is the old scene, no longer running
    listen(old, "old", true);
    tap();
    EXPECT_TRUE(trace.empty());
}

TEST_F(TouchTest, BadListenersAreRefusedWithALogLine) {
    engine::LogCapture log;
    Node* a = add(scene_);
    Node* b = add(scene_);
    auto* l = listen(a, "a", true);
    touches().addListener(l, b);  // already on a
    touches().addListener(nullptr, a);
    touches().addListener(TouchListener::create(), nullptr);
    // One line for each refusal, and a refused call changes nothing: b gets no listener and l
    // stays on a.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_FALSE(touches().hasListeners(b));
    EXPECT_EQ(l->getNode(), a);
}

TEST_F(TouchTest, ListenerWithoutBeganClaimsNothing) {
    Node* n = add(scene_);
    // With no onBegan there is no claim, so the Ended of the tap is not delivered although a
    // handler for it is set.
    auto* l = TouchListener::create();
    l->onEnded = [&](Touch*) { trace.push_back("ended"); };
    touches().addListener(l, n);
    tap();
    EXPECT_TRUE(trace.empty());
}

} // namespace

namespace {

TEST_F(TouchTest, TouchCancelledByABeganHandlerGoesNoFurther) {
    Node* top = add(scene_, 1);
    Node* low = add(scene_, 0);
    auto* claimer = listen(scene_, "scene", true);  // drawn first: last in line
    (void)claimer;
    listen(top, "top", true);
    auto* lowListener = listen(low, "low", true);
    lowListener->onBegan = [&](Touch*) {
        trace.push_back("low.began");
        // Only top has claimed so far, so it alone hears Cancelled. The true returned below comes
        // too late: the touch is over, low gets nothing more, and the scene's listener never hears
        // the Began.
        director().replaceSceneWithFade(engine::Scene::create(), 0.5f);  // cancels the touch
        return true;
    };
    touches().dispatch(TouchPhase::Began, {1, 1});
    touches().dispatch(TouchPhase::Moved, {2, 2});
    touches().dispatch(TouchPhase::Ended, {2, 2});
    EXPECT_EQ(trace, (Trace{"top.began", "low.began", "top.cancelled"}));
    EXPECT_FALSE(touches().isTouchActive());
}

TEST_F(TouchTest, TouchCancelledByAMovedHandlerReachesNoLaterListener) {
    Node* top = add(scene_, 1);
    Node* low = add(scene_, 0);
    auto* lt = listen(top, "top", true);
    lt->onMoved = [&](Touch*) {
        trace.push_back("top.moved");
        // Both claimers hear Cancelled from within this call. The delivery of Moved must then
        // stop, or low would get a Moved after its Cancelled.
        touches().cancelActiveTouch();
    };
    listen(low, "low", true);
    touches().dispatch(TouchPhase::Began, {1, 1});
    touches().dispatch(TouchPhase::Moved, {2, 2});
    touches().dispatch(TouchPhase::Ended, {2, 2});
    EXPECT_EQ(trace, (Trace{"top.began", "low.began", "top.moved", "top.cancelled", "low.cancelled"}));
}

} // namespace

namespace {

// Removing most listeners compacts the list; what is left keeps its order and
// hears touches, whether the removals happen between touches or inside one.
class ListenerCompactionTest : public TouchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ListenerCompactionTest, SurvivorsKeepTheirOrder) {
    const bool insideTouch = GetParam();
    std::vector<Node*> nodes;
    std::vector<TouchListener*> listeners;
    // Twelve siblings with equal z: the last one added is drawn last, so l11 hears first and l0
    // last.
    for (int i = 0; i < 12; ++i) {
        nodes.push_back(add(scene_));
        listeners.push_back(listen(nodes.back(), scenetest::numbered("l", i), false));
    }
    // Takes out seven of twelve by three routes: the listener itself, everything on a node, and
    // the cleanup of a removed node. Each route has to keep the list and the count for each node
    // in step.
    auto removeThem = [&] {
        touches().removeListener(listeners[0]);
        touches().removeListenersFor(nodes[2]);
        nodes[4]->removeFromParent();
        touches().removeListener(listeners[6]);
        touches().removeListenersFor(nodes[8]);
        nodes[10]->removeFromParent();
        touches().removeListener(listeners[11]);
    };
    if (insideTouch) {
        // The last drawn hears first: l9 removes the rest during the walk.
        listeners[9]->onBegan = [&, once = true](Touch*) mutable {
            trace.push_back("l9.began");
            // once lives inside the handler and turns false in the first tap, so the later taps
            // only write the trace.
            if (std::exchange(once, false)) removeThem();
            return false;
        };
        tap();
        // l11 and l10 had their turn before l9 removed them. The ones removed further down are
        // passed over, and the survivors are neither skipped nor called twice.
        EXPECT_EQ(trace, (Trace{"l11.began", "l10.began", "l9.began", "l7.began", "l5.began", "l3.began", "l1.began"}));
    } else {
        removeThem();
    }
    const std::vector<int> removed{0, 2, 4, 6, 8, 10, 11};
    for (int i = 0; i < 12; ++i) {
        const bool live = std::find(removed.begin(), removed.end(), i) == removed.end();
        EXPECT_EQ(touches().hasListeners(nodes[i]), live) << i;
        // No frame or explicit drain comes between the removal and these checks, so the pool still
        // holds what was removed and the raw pointers can be read.
        EXPECT_EQ(listeners[i]->isRemoved(), !live) << i;
        if (!live) {
            EXPECT_EQ(listeners[i]->getNode(), nullptr) << i;
        }
    }
    trace.clear();
    tap();
    EXPECT_EQ(trace, (Trace{"l9.began", "l7.began", "l5.began", "l3.began", "l1.began"}));
    // A removed listener can serve a node again.
    touches().addListener(listeners[0], nodes[1]);
    trace.clear();
    tap();
    EXPECT_EQ(trace, (Trace{"l9.began", "l7.began", "l5.began", "l3.began", "l1.began", "l0.began"}));
}

// Runs the test once with insideTouch false and once with it true.
INSTANTIATE_TEST_SUITE_P(BetweenOrInsideTouches, ListenerCompactionTest, ::testing::Bool());

} // namespace
