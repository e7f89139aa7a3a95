/*
 * Runs actions on nodes and checks when they step, in what order, and how a run ends. frames()
 * advances the director; the actions count their steps and stops, and labels pushed to a shared
 * trace show the order across nodes. An action first steps on the frame after it is started, and
 * at its end it is stopped once, unbound from its node and released by the manager. The later
 * tests remove actions from inside a step or a stop, while the manager is still walking its list.
 * Where a test reads an action after its end, a RefPtr has to keep it alive.
 */
#include "engine/scene/ActionManager.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::WeakRef;
using scenetest::DirectorTest;
using scenetest::StepAction;
using scenetest::Trace;
using scenetest::TraceNode;

namespace {

class ActionManagerTest : public DirectorTest {
protected:
    // The node joins the running scene, without which its actions would only wait. The returned
    // pointer is not an owner; the scene keeps the node alive.
    TraceNode* add(const std::string& label) {
        auto* n = TraceNode::create(label, &trace);
        scene_->addChild(n);
        return n;
    }
    // The default of -1 steps makes an action that never finishes. The label is copied into the
    // callback, but the trace is reached through the fixture.
    StepAction* tracing(const std::string& label, int steps = -1) {
        return StepAction::create(steps, [this, label](StepAction*) { trace.push_back(label); });
    }
    Trace trace;
};

TEST_F(ActionManagerTest, ActionStepsFromTheNextFrameUntilDoneThenStopsAndIsReleased) {
    Node* n = add("n");
    StepAction* a = StepAction::create(3);
    // A weak reference does not keep the action alive, so its expiry below proves that the manager
    // let go.
    WeakRef<StepAction> weak(a);
    EXPECT_EQ(n->runAction(a), a);
    EXPECT_EQ(a->getTarget(), n);  // started at once
    EXPECT_EQ(a->stepped, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(2);
    EXPECT_EQ(a->stepped, 2);
    // Two frames of 1/60 s each have been passed to the action.
    EXPECT_NEAR(a->time, 2.0 / 60, 1e-12);
    frames(1);
    EXPECT_TRUE(weak.expired());  // done on its third step, stopped, released
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, DoneActionIsStoppedOnceAndUnbound) {
    Node* n = add("n");
    RefPtr<StepAction> a(StepAction::create(1));
    n->runAction(a.get());
    // The action is done after the first frame; the other two show that it is neither stepped nor
    // stopped again.
    frames(3);
    EXPECT_EQ(a->stepped, 1);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ActionsStepInTheOrderStarted) {
    Node* x = add("x");
    Node* y = add("y");
    // y starts first although x was added to the scene first, and y's second action comes after
    // x's. The expected order can thus come neither from the scene tree nor from grouping by node.
    y->runAction(tracing("y1"));
    x->runAction(tracing("x1"));
    y->runAction(tracing("y2"));
    trace.clear();
    frames(2);
    EXPECT_EQ(trace, (Trace{"y1", "x1", "y2", "y1", "x1", "y2"}));
}

TEST_F(ActionManagerTest, ActionStartedByAnActionFirstStepsOnTheNextFrame) {
    Node* n = add("n");
    RefPtr<StepAction> second(StepAction::create(-1));
    // The second action is added while the manager is stepping the first, and must not be reached
    // in that same pass.
    n->runAction(StepAction::create(1, [&](StepAction* self) { self->getTarget()->runAction(second.get()); }));
    frames(1);
    EXPECT_EQ(second->stepped, 0);
    frames(1);
    EXPECT_EQ(second->stepped, 1);
}

TEST_F(ActionManagerTest, StoppedAndRerunFromItsOwnStepStartsOver) {
    Node* n = add("n");
    bool rerun = false;
    auto* looper = StepAction::create(-1, [&](StepAction* self) {
        if (rerun) return;
        // Set before the stop and the restart, so that later steps skip them.
        rerun = true;
        Node* target = self->getTarget();
        target->stopAction(self);
        target->runAction(self);
    });
    n->runAction(looper);
    frames(3);
    // One step for each of the three frames. Had the new run been stepped in the frame that
    // started it, the count would be 4.
    EXPECT_EQ(looper->stepped, 3);  // once a frame: the old run is over, the new one starts next frame
    EXPECT_EQ(looper->stops, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, StopByTagPointerOrAll) {
    Node* n = add("n");
    RefPtr<StepAction> a(StepAction::create(-1));
    RefPtr<StepAction> b(StepAction::create(-1));
    RefPtr<StepAction> c(StepAction::create(-1));
    RefPtr<StepAction> d(StepAction::create(-1));
    a->setTag(1);
    b->setTag(2);
    c->setTag(2);
    for (auto* act : {a.get(), b.get(), c.get(), d.get()}) n->runAction(act);
    // b and c share the tag 2; b was started first and is the one found.
    EXPECT_EQ(n->getActionByTag(2), b.get());
    EXPECT_EQ(n->getActionByTag(9), nullptr);
    n->stopActionByTag(2);  // the first with that tag only
    EXPECT_EQ(n->getActionByTag(2), c.get());
    EXPECT_EQ(b->stops, 1);
    n->stopAction(d.get());
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    frames(1);
    EXPECT_EQ(a->stepped, 1);
    EXPECT_EQ(b->stepped, 0);
    EXPECT_EQ(c->stepped, 1);
    EXPECT_EQ(d->stepped, 0);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    frames(1);
    EXPECT_EQ(a->stepped, 1);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(c->stops, 1);
}

TEST_F(ActionManagerTest, StoppedDuringATickDoesNotStepLaterInIt) {
    Node* n = add("n");
    RefPtr<StepAction> victim(StepAction::create(-1));
    auto* killer = StepAction::create(-1, [&](StepAction* self) {
        // The killer was started first, so it steps first in each frame. Both step in frame 1; in
        // frame 2 the victim is stopped before its turn, which leaves it at one step.
        if (self->stepped == 2) self->getTarget()->stopAction(victim.get());
    });
    n->runAction(killer);
    n->runAction(victim.get());
    frames(4);
    EXPECT_EQ(victim->stepped, 1);
    EXPECT_EQ(victim->stops, 1);
}

TEST_F(ActionManagerTest, ActionStoppingItselfInItsStepIsSafe) {
    Node* n = add("n");
    WeakRef<StepAction> weak;
    auto* a = StepAction::create(-1, [&](StepAction* self) {
        self->getTarget()->stopAction(self);
        self->setTag(5);  // ASan: still alive during its own step
    });
    weak = WeakRef<StepAction>(a);
    n->runAction(a);
    // Empties the pool so that the manager is the only owner. A reference still pending in the
    // pool would hide an action freed too early in its own step.
    engine::AutoreleasePool::instance().drain();
    frames(1);
    EXPECT_TRUE(weak.expired());
    frames(1);
}

TEST_F(ActionManagerTest, NodeRemovedByItsOwnActionLivesUntilTheStepReturns) {
    TraceNode* n = add("n");
    auto* a = StepAction::create(-1, [&](StepAction* self) {
        Node* target = self->getTarget();
        // The scene held the last reference, so from here on the node lives only because the
        // manager holds it during the step.
        target->removeFromParent();
        trace.push_back("step goes on");
        target->setTag(1);  // ASan: the node is still alive
    });
    n->runAction(a);
    engine::AutoreleasePool::instance().drain();  // the scene is now the only owner
    trace.clear();
    frames(1);
    // Exit and cleanup happen inside removeFromParent, but the destructor waits until the callback
    // has returned.
    EXPECT_EQ(trace, (Trace{"n.exit", "n.cleanup", "step goes on", "n.dtor"}));
    frames(1);
}

TEST_F(ActionManagerTest, ActionsOfNodesOutsideTheRunningSceneWait) {
    auto* loose = Node::create();
    // Without this owner the node would be freed when a frame drains the pool.
    RefPtr<Node> keep(loose);
    RefPtr<StepAction> a(StepAction::create(-1));
    loose->runAction(a.get());
    frames(10);
    EXPECT_EQ(a->stepped, 0);
    scene_->addChild(loose);
    frames(2);
    // Exactly two steps for two frames: the ten frames spent waiting are not made up.
    EXPECT_EQ(a->stepped, 2);
}

TEST_F(ActionManagerTest, DyingNodeStopsItsActions) {
    RefPtr<StepAction> a(StepAction::create(-1));
    {
        Node* n = Node::create();
        n->runAction(a.get());
        engine::AutoreleasePool::instance().drain();  // n had no other owner
    }
    EXPECT_EQ(a->stops, 1);
    // Only the test's own reference is left, so the manager dropped its own along with the node.
    EXPECT_EQ(a->referenceCount(), 1);
    frames(2);
    EXPECT_EQ(a->stepped, 0);
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    engine::LogCapture log;
    Node* x = add("x");
    Node* y = add("y");
    RefPtr<StepAction> a(StepAction::create(-1));
    x->runAction(a.get());
    y->runAction(a.get());
    x->runAction(nullptr);
    // One line for starting on y an action that still runs on x, and one for the null action.
    // Neither call changes anything.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(a->getTarget(), x);
    EXPECT_EQ(y->getNumberOfRunningActions(), 0u);
    frames(1);
    EXPECT_EQ(a->stepped, 1);
    // Once it is over it can run again.
    x->stopAction(a.get());
    y->runAction(a.get());
    EXPECT_EQ(a->getTarget(), y);
    frames(1);
    EXPECT_EQ(a->stepped, 2);
}

TEST_F(ActionManagerTest, EveryWayAnActionEndsTakesItOffItsNode) {
    // The manager counts each node's actions; a count that drifts would leave a
    // dying node's action running, or hide one that still runs.
    Node* n = add("n");
    RefPtr<Node> keep(n);
    RefPtr<StepAction> once(StepAction::create(1));
    RefPtr<StepAction> tagged(StepAction::create(-1));
    RefPtr<StepAction> forever(StepAction::create(-1));
    tagged->setTag(7);
    n->runAction(once.get());
    n->runAction(tagged.get());
    n->runAction(forever.get());
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    frames(1);  // once is done
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    n->stopAction(once.get());  // already over: nothing changes
    n->stopActionByTag(7);
    // Nothing has the tag any more. This call must not lower the count a second time, which goes
    // 3, 2 when once is done, and 1 after the first stop by tag.
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    // Running a finished action again counts it again.
    n->runAction(tagged.get());
    EXPECT_EQ(n->getActionByTag(7), tagged.get());
    n->removeFromParent();  // with cleanup
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(forever->stops, 1);
    // tagged had two runs, one ended by its tag and one by the cleanup.
    EXPECT_EQ(tagged->stops, 2);
    EXPECT_EQ(forever->getTarget(), nullptr);
    EXPECT_EQ(tagged->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ActionStartedWithPausedFlagWaitsForResume) {
    Node* n = add("n");
    RefPtr<StepAction> a(StepAction::create(-1));
    // The pause belongs to this entry: the node itself was never paused, yet its resume sets the
    // action going.
    director().getActionManager().addAction(a.get(), n, true);
    frames(3);
    EXPECT_EQ(a->stepped, 0);
    n->resume();
    frames(1);
    EXPECT_EQ(a->stepped, 1);
}

} // namespace

namespace {

// Removing most actions compacts the list; what is left keeps its order, its
// tags and its pause, whether the removals happen between frames or inside a step.
class ActionCompactionTest : public ActionManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ActionCompactionTest, SurvivorsKeepOrderTagsAndPause) {
    const bool insideFrame = GetParam();
    std::vector<Node*> nodes;
    std::vector<StepAction*> actions;
    std::function<void()> removeInside;
    for (int i = 0; i < 12; ++i) {
        Node* n = add(scenetest::numbered("n", i));
        // The second action carries the hook that does the removing, so entries both before and
        // after the current one disappear during the walk.
        StepAction* a = i != 1 ? tracing(scenetest::numbered("a", i)) : StepAction::create(-1, [&](StepAction*) {
            trace.push_back("a1");
            // The hook is taken out before it is called, so it runs in one frame only. In the case
            // between frames it stays empty.
            if (auto fn = std::exchange(removeInside, nullptr)) fn();
        });
        a->setTag(100 + i);
        n->runAction(a);
        nodes.push_back(n);
        actions.push_back(a);
    }
    // Three ways to remove: by tag, by action, all of a node's.
    auto removeThem = [&] {
        // Seven of the twelve actions go, more than half of the list, and they are spread over its
        // start, middle and end.
        nodes[0]->stopActionByTag(100);
        nodes[2]->stopAction(actions[2]);
        nodes[4]->stopAllActions();
        nodes[6]->stopActionByTag(106);
        nodes[8]->stopAction(actions[8]);
        nodes[10]->stopAllActions();
        nodes[11]->stopActionByTag(111);
    };
    trace.clear();
    if (insideFrame) {
        removeInside = removeThem;
        frames(1);
        // Those removed after a1's step did not step later in that frame.
        EXPECT_EQ(trace, (Trace{"a0", "a1", "a3", "a5", "a7", "a9"}));
    } else {
        removeThem();
    }
    const std::vector<int> removed{0, 2, 4, 6, 8, 10, 11};
    for (int i = 0; i < 12; ++i) {
        const bool live = std::find(removed.begin(), removed.end(), i) == removed.end();
        EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), live ? 1u : 0u) << i;
        // actions holds plain pointers, and the removed ones may be freed by now. Their entries
        // are not used here: nullptr is expected in their place.
        EXPECT_EQ(nodes[i]->getActionByTag(100 + i), live ? actions[i] : nullptr) << i;
    }
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (Trace{"a1", "a3", "a5", "a7", "a9"}));
    // A pause and one more removal together check that the pause stays with a5 when the entries
    // around it change.
    nodes[5]->pause();
    nodes[3]->stopActionByTag(103);
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (Trace{"a1", "a7", "a9"}));
    nodes[5]->resume();
    trace.clear();
    frames(1);
    // a5 returns between a1 and a7, so neither the pause nor the resume moved it in the order.
    EXPECT_EQ(trace, (Trace{"a1", "a5", "a7", "a9"}));
}

// Bool() runs the test twice: with false the removal happens between frames, with true inside a
// step.
INSTANTIATE_TEST_SUITE_P(BetweenOrInsideFrames, ActionCompactionTest, ::testing::Bool());

} // namespace

namespace {

// An endless action that runs a hook when it is stopped.
class StopHookAction : public engine::Action {
public:
    static StopHookAction* create(std::function<void()> onStop = {}) {
        auto* a = new StopHookAction();
        a->onStop = std::move(onStop);
        a->autorelease();
        return a;
    }
    double step(double) override {
        ++stepped;
        return 0;
    }
    void stop() override {
        ++stops;
        engine::Action::stop();
        // The hook is moved into a local before it runs. A second stop then finds nothing to call,
        // and the hook may drop the action's last reference without destroying the function being
        // run.
        if (auto hook = std::exchange(onStop, {})) hook();
    }
    // The negative duration goes with a step that never reports an end: this action finishes only
    // when something stops it.
    double getDuration() const override { return -1; }

    int stepped = 0;
    int stops = 0;
    std::function<void()> onStop;
};

TEST_F(ActionManagerTest, StoppingANodesActionsHonoursWhatTheirStopsDo) {
    Node* n = add("n");
    RefPtr<StopHookAction> later(StopHookAction::create());
    RefPtr<StopHookAction> last(StopHookAction::create());
    RefPtr<StopHookAction> started(StopHookAction::create());
    started->setTag(3);
    // The first one's stop stops a later one, tries to run the last one again
    // (it still runs), and starts a new one, which outlives the call.
    RefPtr<StopHookAction> first(StopHookAction::create([&] {
        // By the time the call gets to later, it has already been stopped from here, and must not
        // be stopped again.
        n->stopAction(later.get());
        n->runAction(last.get());
        n->runAction(started.get());
    }));
    n->runAction(first.get());
    n->runAction(later.get());
    n->runAction(last.get());
    n->stopAllActions();
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(later->stops, 1);
    EXPECT_EQ(last->stops, 1);
    EXPECT_EQ(started->stops, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(3), started.get());
    frames(2);
    EXPECT_EQ(started->stepped, 2);
    // The attempt to run it again was made while it was still running; it was refused and not kept
    // for afterwards, so it never steps.
    EXPECT_EQ(last->stepped, 0);
}

TEST_F(ActionManagerTest, ANodeFreedByTheStopOfItsOwnActionEndsTheCallSafely) {
    // Declared before the node and its holder, because the node's destructor still writes to it.
    Trace dtors;
    auto* n = TraceNode::create("n", &dtors);
    RefPtr<Node> holder(n);
    RefPtr<StopHookAction> second(StopHookAction::create());
    // Stopping the first action drops the node's last reference, so the node is destroyed while
    // its actions are being removed.
    n->runAction(StopHookAction::create([&] { holder = nullptr; }));
    n->runAction(second.get());
    frames(1);  // drains the pool: the holder has the only reference
    // Called on the manager, not through the node, so no method of the node is running when it is
    // destroyed. The manager must not touch n after that first stop.
    director().getActionManager().removeAllFor(n);
    EXPECT_EQ(dtors, Trace{"n.dtor"});
    // Once exactly, though both the node's destruction and the rest of this call could have
    // stopped it.
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(second->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, RemovingEverythingStopsEachActionOnceWhateverTheStopsRemove) {
    // A stop that removes another action half-way through the list must not
    // renumber the entries still to come, or some would never be stopped.
    std::vector<RefPtr<StopHookAction>> actions;
    for (int i = 0; i < 6; ++i) actions.emplace_back(StopHookAction::create());
    // Stopping entry 1 removes entry 5 while entries 2 to 5 are still to come. Entry 5 must then
    // be passed over, not stopped twice, and 2, 3 and 4 must still get their turn.
    actions[1]->onStop = [&] { director().getActionManager().removeAction(actions[5].get()); };
    for (int i = 0; i < 6; ++i) add(scenetest::numbered("n", i))->runAction(actions[static_cast<size_t>(i)].get());
    director().getActionManager().removeAll();
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->stops, 1) << i;
        EXPECT_EQ(actions[i]->getTarget(), nullptr) << i;
    }
}

} // namespace
