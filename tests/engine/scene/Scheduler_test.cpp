/*
 * Checks on which frame and in what order updates, timers and actions run as the director's main
 * loop is stepped by hand. Tests add nodes to the running scene, schedule work on them, step a
 * number of frames and compare what was recorded. Timer callbacks log the director's frame count,
 * which starts again at each reset, so expected lists hold frame numbers counted from 1. Nodes
 * write to a shared trace where order matters; within a frame, updates come before timers. At the
 * default step of 1/60 s, a delay in seconds times 60 gives the expected frame.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainQueue.h"
#include "engine/core/RefPtr.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Node;
using engine::Scheduler;
using scenetest::DirectorTest;
using scenetest::StepAction;
using scenetest::Trace;
using scenetest::TraceNode;

namespace {

using Frames = std::vector<uint64_t>;

// Nodes keep a raw pointer to the trace held here. TearDown resets the director while this
// fixture's members still exist, so nodes destroyed by that reset can still write their last line.
class SchedulerTest : public DirectorTest {
protected:
    // A null parent means the running scene. The returned pointer owns nothing: a test that
    // removes the node and reads it afterwards must hold its own RefPtr.
    TraceNode* add(const std::string& label, Node* parent = nullptr) {
        auto* n = TraceNode::create(label, &trace);
        (parent ? parent : scene_)->addChild(n);
        return n;
    }
    // Inside a callback this is already the number of the frame in progress, so work done in the
    // first frame reads 1.
    static uint64_t frame() { return director().getTotalFrames(); }
    // A callback that writes the frame it runs on.
    static engine::TimerCallback record(Frames* out) {
        // Only the pointer is captured, so the vector must outlive the timer and must not be moved
        // while the timer can fire.
        return [out](float) { out->push_back(frame()); };
    }
    Trace trace;
};

// Both ends are included: range(12, 120, 12) gives ten frames, 12 to 120. The step must not be
// zero, or the loop never ends.
Frames range(uint64_t first, uint64_t last, uint64_t step = 1) {
    Frames out;
    for (uint64_t f = first; f <= last; f += step) out.push_back(f);
    return out;
}

TEST_F(SchedulerTest, UpdatesRunEveryFrameInTheOrderScheduled) {
    TraceNode* a = add("a");
    TraceNode* b = add("b");
    TraceNode* c = add("c");
    // Adding a node to a running scene writes its enter lines, which are dropped here so that only
    // updates are compared.
    trace.clear();
    b->scheduleUpdate();
    a->scheduleUpdate();
    c->scheduleUpdate();
    // Nor does it move a to the end: the order stays b, a, c.
    a->scheduleUpdate();  // a second call changes nothing
    frames(2);
    EXPECT_EQ(trace, (Trace{"b.update", "a.update", "c.update", "b.update", "a.update", "c.update"}));
    EXPECT_FLOAT_EQ(a->lastDt, 1.0f / 60);
}

TEST_F(SchedulerTest, OneShotFiresOnTheFrameItsDelayIsReached) {
    struct Case {
        float delay;
        uint64_t frame;
    };
    // A delay between two frames rounds up: 0.02 s is 1.2 frames, so frame 2. Whole multiples must
    // not slip by one: 0.2f is slightly more than 0.2, yet twelve steps of 1/60 have to count as
    // reaching it, so an exact comparison could give 13.
    const Case cases[] = {{0, 1},      {1.0f / 60, 1}, {0.02f, 2},  {0.2f, 12},  {0.5f, 30},
                          {1.0f, 60},  {1.8f, 108},    {2.0f, 120}, {3.5f, 210}, {3.6f, 216}};
    // Sized before the loop because the callbacks keep pointers to its elements, which growth
    // would invalidate.
    std::vector<Frames> fired(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        add("n")->scheduleOnce(record(&fired[i]), cases[i].delay, "once");
    }
    frames(300);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fired[i], Frames{cases[i].frame}) << "delay " << cases[i].delay;
    }
}

TEST_F(SchedulerTest, IntervalTimersHonourRepeatAndDelay) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        Frames expected;  // within 120 frames
    };
    // 0.025 s against 1/60 s frames: two calls every three frames, never two in one.
    Frames thirds;
    // Calls fall due at 1.5, 3, 4.5 and 6 frames, so they land on 2, 3, 5 and 6. The skipped
    // frames are 1, 4, 7 and so on, those with remainder 1.
    for (uint64_t f = 2; f <= 120; ++f) {
        if (f % 3 != 1) thirds.push_back(f);
    }
    // Repeat counts the calls after the first. A delay replaces the first interval instead of
    // adding to it: 0.5 s then 0.1 s gives 30, 36, 42, not 36, 42, 48. An interval shorter than a
    // frame does not catch up with extra calls, so repeat 35 takes 36 frames.
    const Case cases[] = {
        {"repeat 2 is three calls", 0.1f, 2, 0, {6, 12, 18}},
        {"repeat 0 is one call", 0.1f, 0, 0, {6}},
        {"delay, then the interval", 0.1f, 2, 0.5f, {30, 36, 42}},
        {"shorter than a frame: once a frame", 0.01f, 35, 0, range(1, 36)},
        {"zero interval", 0, 3, 0, {1, 2, 3, 4}},
        {"forever", 0.5f, Scheduler::kRepeatForever, 0, {30, 60, 90, 120}},
        {"forever after a delay", 0.25f, Scheduler::kRepeatForever, 1.0f, {60, 75, 90, 105, 120}},
        {"no drift over many calls", 0.2f, Scheduler::kRepeatForever, 0, range(12, 120, 12)},
        {"one frame", 1.0f / 60, Scheduler::kRepeatForever, 0, range(1, 120)},
        {"one and a half frames", 0.025f, Scheduler::kRepeatForever, 0, thirds},
    };
    std::vector<Frames> fired(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // A node per case, since the cases share the key "t" and on one node each would replace
        // the one before.
        add("n")->schedule(record(&fired[i]), c.interval, c.repeat, c.delay, "t");
    }
    frames(120);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fired[i], cases[i].expected) << cases[i].what;
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsLastCall) {
    std::vector<float> dts;
    // The first call reports the whole delay, not one frame or one interval. Repeat 1 means two
    // calls, on frames 30 and 36; running on to 60 would expose a third.
    add("n")->schedule([&](float dt) { dts.push_back(dt); }, 0.1f, 1, 0.5f, "t");
    frames(60);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-5);
    EXPECT_NEAR(dts[1], 0.1f, 1e-5);
}

TEST_F(SchedulerTest, ReArmingAPendingKeyReplacesItInsteadOfAddingOne) {
    TraceNode* n = add("n");
    Frames first;
    Frames second;
    n->scheduleOnce(record(&first), 1.0f, "k");
    frames(30);
    // Half of the second has passed. The new callback takes over that progress and fires on frame
    // 60; a fresh wait would end on 90.
    n->scheduleOnce(record(&second), 1.0f, "k");
    EXPECT_TRUE(n->isScheduled("k"));
    // Runs to frame 230, well past 90, so a second timer left behind would show up.
    frames(200);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, Frames{60});  // one call; the wait already served still counts
    EXPECT_FALSE(n->isScheduled("k"));
}

// A timer is identified by its node together with its key, so neither call replaces the other.
TEST_F(SchedulerTest, SameKeyOnAnotherNodeIsAnotherTimer) {
    Frames a;
    Frames b;
    add("a")->scheduleOnce(record(&a), 0.1f, "k");
    add("b")->scheduleOnce(record(&b), 0.2f, "k");
    frames(20);
    EXPECT_EQ(a, Frames{6});
    EXPECT_EQ(b, Frames{12});
}

TEST_F(SchedulerTest, OneShotThatReArmsItselfFiresAgain) {
    TraceNode* n = add("n");
    Frames fired;
    // The lambda refers to the variable that holds it in order to schedule itself again, so that
    // variable must stay alive while the timer is pending.
    std::function<void(float)> again = [&](float) {
        fired.push_back(frame());
        // Unlike re-arming a pending timer, this starts a new wait from the current call: 12, then
        // 24, then 36. The third call does not re-arm, which leaves the key free.
        if (fired.size() < 3) n->scheduleOnce(again, 0.2f, "self");
    };
    n->scheduleOnce(again, 0.2f, "self");
    frames(100);
    EXPECT_EQ(fired, (Frames{12, 24, 36}));
    EXPECT_FALSE(n->isScheduled("self"));
}

TEST_F(SchedulerTest, RepeatingTimerReArmedFromItsCallbackTakesTheNewInterval) {
    TraceNode* n = add("n");
    Frames fired;
    std::function<void(float)> tick = [&](float) {
        fired.push_back(frame());
        // The new interval counts from this call on frame 6, so the next ones come at 18, 30 and
        // 42.
        if (fired.size() == 1) n->schedule(tick, 0.2f, "t");
    };
    n->schedule(tick, 0.1f, "t");
    frames(42);
    EXPECT_EQ(fired, (Frames{6, 18, 30, 42}));
}

TEST_F(SchedulerTest, UnscheduleOneOrAll) {
    TraceNode* n = add("n");
    Frames k1;
    Frames k2;
    // Without an interval the timer runs on every frame.
    n->schedule(record(&k1), "k1");
    n->schedule(record(&k2), "k2");
    n->scheduleUpdate();
    frames(2);
    n->unschedule("k1");
    EXPECT_FALSE(n->isScheduled("k1"));
    EXPECT_TRUE(n->isScheduled("k2"));
    frames(1);
    n->unscheduleUpdate();
    frames(1);
    n->unscheduleAllCallbacks();
    // Frames 5 to 7 must add nothing: k1 ended after frame 2, the update after 3 and k2 after 4.
    frames(3);
    EXPECT_EQ(k1, (Frames{1, 2}));
    EXPECT_EQ(k2, (Frames{1, 2, 3, 4}));
    EXPECT_EQ(n->updates, 3);
    EXPECT_FALSE(n->isScheduled("k2"));
    n->unschedule("never");  // nothing to do
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksAlsoStopsTheUpdate) {
    TraceNode* n = add("n");
    n->scheduleUpdate();
    frames(1);
    // Despite its name, this call covers the per-frame update as well as the keyed timers.
    n->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(n->updates, 1);
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(n));
}

TEST_F(SchedulerTest, ATimerThatEndsByItselfLeavesTheNodesOtherTimersInPlace) {
    // The scheduler counts each node's timers; an ended one-shot that took too
    // much off the count would leave the repeating timer unpaused and running
    // after cleanup.
    TraceNode* n = add("n");
    // Keeps the node alive after it leaves the scene, so it can be queried and added again.
    engine::RefPtr<TraceNode> keep(n);
    Frames once;
    Frames every;
    n->scheduleOnce(record(&once), 0, "once");
    n->schedule(record(&every), "every");
    n->scheduleUpdate();
    frames(1);  // the one-shot fires and ends
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("every"));
    n->pause();
    frames(1);
    n->resume();
    frames(1);
    EXPECT_EQ(every, (Frames{1, 3}));
    EXPECT_EQ(n->updates, 2);
    n->removeFromParent();  // with cleanup
    EXPECT_FALSE(n->isScheduled("every"));
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(n));
    // Back in the running scene, anything merely held would start again. Unchanged counts over two
    // more frames show that cleanup really removed the timer and the update.
    scene_->addChild(n);
    frames(2);
    EXPECT_EQ(once, Frames{1});
    EXPECT_EQ(every, (Frames{1, 3}));
    EXPECT_EQ(n->updates, 2);
}

TEST_F(SchedulerTest, PauseHoldsWhatTheNodeHasNowOnly) {
    TraceNode* n = add("n");
    Frames a;
    Frames b;
    n->schedule(record(&a), "a");
    n->scheduleUpdate();
    auto* early = StepAction::create(-1);
    n->runAction(early);
    frames(1);
    // Pausing acts on the entries present at this moment and sets no lasting state on the node,
    // which is why work added later still runs.
    n->pause();
    frames(2);  // frames 2, 3: all held
    EXPECT_EQ(a, Frames{1});
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(early->stepped, 1);
    EXPECT_TRUE(n->isScheduled("a"));

    n->schedule(record(&b), "b");  // started after the pause: runs
    auto* late = StepAction::create(-1);
    n->runAction(late);
    frames(2);  // frames 4, 5
    EXPECT_EQ(b, (Frames{4, 5}));
    EXPECT_EQ(late->stepped, 2);
    EXPECT_EQ(a, Frames{1});

    n->pause();  // now holds b and the late action too
    frames(2);   // frames 6, 7
    EXPECT_EQ(b, (Frames{4, 5}));
    EXPECT_EQ(late->stepped, 2);

    // One resume undoes both pauses; they do not have to be matched in pairs.
    n->resume();  // releases everything
    frames(1);    // frame 8
    EXPECT_EQ(a, (Frames{1, 8}));
    EXPECT_EQ(b, (Frames{4, 5, 8}));
    EXPECT_EQ(n->updates, 2);
    EXPECT_EQ(early->stepped, 2);
    EXPECT_EQ(late->stepped, 3);
}

TEST_F(SchedulerTest, PausedTimersKeepTheirProgress) {
    TraceNode* n = add("n");
    Frames fired;
    n->scheduleOnce(record(&fired), 0.2f, "t");
    frames(6);
    // Six frames have served 0.1 s of the 0.2 s. The 50 paused frames count for nothing, so six
    // more are needed: 6 + 50 + 6 = 62.
    n->pause();
    frames(50);
    n->resume();
    frames(5);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, Frames{62});
}

TEST_F(SchedulerTest, PauseIsNotRecursive) {
    TraceNode* parent = add("p");
    TraceNode* child = add("c", parent);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    parent->pause();
    frames(3);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(child->updates, 3);
}

TEST_F(SchedulerTest, ScheduledDuringATickFirstRunsOnTheNextTick) {
    TraceNode* x = add("x");
    TraceNode* y = add("y");
    Frames timer;
    Frames nested;
    // Held here because the action is not run until frame 2, and an autoreleased object lasts only
    // until its pool is drained.
    engine::RefPtr<StepAction> action(StepAction::create(-1));
    x->onUpdate = [&](TraceNode*) {
        // Adds the work once, in the middle of the update pass of frame 2. Timers run after
        // updates, so without the deferral y's new timer could fire in that same frame.
        if (frame() != 2) return;
        y->scheduleUpdate();
        y->schedule(record(&timer), "t");
        y->runAction(action.get());
    };
    x->scheduleUpdate();
    // A timer that adds a timer: the new one also waits for the next frame.
    y->scheduleOnce([&](float) { y->scheduleOnce(record(&nested), 0, "nested"); }, 0, "first");
    frames(3);
    EXPECT_EQ(y->updates, 1);  // frame 3 only
    EXPECT_EQ(timer, Frames{3});
    EXPECT_EQ(nested, Frames{2});
    EXPECT_EQ(action->stepped, 1);
}

TEST_F(SchedulerTest, ScheduledFromTheQueueDrainWaitsForTheNextFrame) {
    TraceNode* n = add("n");
    Frames timer;
    engine::RefPtr<StepAction> action(StepAction::create(-1));
    // The posted work runs during frame 1, outside the scheduler's own callbacks, and must still
    // not take effect until frame 2.
    engine::MainQueue::instance().post([&] {
        n->scheduleUpdate();
        n->scheduleOnce(record(&timer), 0, "t");
        n->runAction(action.get());
    });
    frames(1);
    EXPECT_EQ(n->updates, 0);
    EXPECT_TRUE(timer.empty());
    EXPECT_EQ(action->stepped, 0);
    frames(1);
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(timer, Frames{2});
    EXPECT_EQ(action->stepped, 1);
}

// Updates precede timers, so what the killer does on frame 2 can cancel both the victim's update
// and its timer for that frame. Only unscheduling the update leaves the timer going, hence one
// update but timer calls on 1, 2 and 3.
TEST_F(SchedulerTest, StoppedDuringATickDoesNotRunLaterInIt) {
    struct Case {
        const char* what;
        std::function<void(TraceNode* victim)> act;
        int updates;
        Frames timer;
    };
    // The killer's update runs first; on frame 2 it acts on the victim.
    const Case cases[] = {
        {"unschedule the update", [](TraceNode* v) { v->unscheduleUpdate(); }, 1, {1, 2, 3}},
        {"unschedule all", [](TraceNode* v) { v->unscheduleAllCallbacks(); }, 1, {1}},
        {"pause", [](TraceNode* v) { v->pause(); }, 1, {1}},
        {"remove with cleanup", [](TraceNode* v) { v->removeFromParent(); }, 1, {1}},
        {"remove without cleanup", [](TraceNode* v) { v->removeFromParentAndCleanup(false); }, 1, {1}},
        {"hiding stops nothing", [](TraceNode* v) { v->setVisible(false); }, 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        director().reset();
        director().runWithScene(engine::Scene::create());
        // The fixture's pointer still refers to the scene before the reset, and add() attaches
        // nodes through it.
        scene_ = director().getRunningScene();
        TraceNode* killer = add("k");
        TraceNode* victim = add("v");
        engine::RefPtr<TraceNode> keep(victim);
        Frames timer;
        // Scheduled ahead of the victim so that it acts before the victim's turn in the frame.
        killer->scheduleUpdate();
        victim->scheduleUpdate();
        victim->schedule(record(&timer), "t");
        killer->onUpdate = [&](TraceNode*) {
            if (frame() == 2) c.act(victim);
        };
        frames(3);
        EXPECT_EQ(victim->updates, c.updates) << c.what;
        EXPECT_EQ(timer, c.timer) << c.what;
    }
}

TEST_F(SchedulerTest, TimerStoppedByAnEarlierTimerDoesNotFire) {
    TraceNode* n = add("n");
    Frames later;
    // Both timers are due on frame 6 and run in the order scheduled, so this one cancels the other
    // just before its turn. Twelve frames cover the second due time too.
    n->schedule([&](float) { n->unschedule("later"); }, 0.1f, "first");
    n->schedule(record(&later), 0.1f, "later");
    frames(12);
    EXPECT_TRUE(later.empty());
}

TEST_F(SchedulerTest, TimersOfNodesOutsideTheRunningSceneDoNotAdvance) {
    auto* loose = TraceNode::create("loose", &trace);
    // The node has no parent yet, so this reference is what keeps it past the draining of the
    // pool.
    engine::RefPtr<TraceNode> keep(loose);
    Frames fired;
    loose->scheduleOnce(record(&fired), 0.2f, "t");
    loose->scheduleUpdate();
    frames(100);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(loose->updates, 0);
    // The wait starts only now: 100 + 12 = 112. Had time counted while the node was outside the
    // scene, the timer would fire on 101.
    scene_->addChild(loose);
    frames(12);
    EXPECT_EQ(fired, Frames{112});
    EXPECT_EQ(loose->updates, 12);
}

TEST_F(SchedulerTest, TimerWithoutANodeAlwaysTicks) {
    Frames fired;
    // With no node there is no running or paused state to consult, so the timer simply advances:
    // repeat 1 gives two calls, on 6 and 12.
    director().getScheduler().schedule(record(&fired), nullptr, 0.1f, 1, 0, "global");
    EXPECT_TRUE(director().getScheduler().isScheduled("global", nullptr));
    frames(20);
    EXPECT_EQ(fired, (Frames{6, 12}));
}

TEST_F(SchedulerTest, NullUpdateTargetIsRefused) {
    engine::LogCapture log;
    director().getScheduler().scheduleUpdate(nullptr);
    // A frame is run as well, to show that no null entry was stored; the single log line is the
    // refusal.
    frames(1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SchedulerTest, UniqueKeysDiffer) {
    auto& s = director().getScheduler();
    EXPECT_NE(s.uniqueKey(), s.uniqueKey());
}

// ---- lifetimes ----

TEST_F(SchedulerTest, NodeRemovedInItsOwnUpdateLivesUntilTheUpdateReturns) {
    TraceNode* n = add("n");
    // Drops the reference left by create(). Removal from the scene would then destroy the node in
    // the middle of its update unless the scheduler held it for the length of the call.
    engine::AutoreleasePool::instance().drain();  // the scene is the only owner
    trace.clear();
    n->onUpdate = [&](TraceNode* self) {
        self->removeFromParent();
        trace.push_back("still here");
        self->setTag(7);  // ASan: the node is still alive
    };
    n->scheduleUpdate();
    frames(1);
    EXPECT_EQ(trace, (Trace{"n.update", "n.exit", "n.cleanup", "still here", "n.dtor"}));
    // Further frames would touch the destroyed node if an entry for it had stayed in the lists.
    frames(2);
}

TEST_F(SchedulerTest, NodeRemovedInItsOwnTimerLivesUntilTheTimerReturns) {
    TraceNode* n = add("n");
    engine::AutoreleasePool::instance().drain();
    trace.clear();
    int after = 0;
    n->schedule(
        [&, n](float) {
            n->removeFromParent();
            trace.push_back("still here");
            // Adds 0 when the timer is gone, so the sum equals kInvalidTag only if the tag is
            // untouched and cleanup has already unscheduled the key, even while its callback runs.
            after = n->getTag() + n->isScheduled("t");  // ASan: still alive
        },
        0.1f, "t");
    frames(6);
    EXPECT_EQ(trace, (Trace{"n.exit", "n.cleanup", "still here", "n.dtor"}));
    EXPECT_EQ(after, Node::kInvalidTag);
}

} // namespace

namespace {

// Removing most entries compacts the lists; what is left keeps its order,
// its keys, its pause and its re-arming, whether the removals happen between
// frames or inside a callback.
class SchedulerCompactionTest : public SchedulerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SchedulerCompactionTest, SurvivorsKeepOrderKeysAndPause) {
    const bool insideFrame = GetParam();
    std::vector<TraceNode*> nodes;
    for (int i = 0; i < 12; ++i) {
        TraceNode* n = add(scenetest::numbered("n", i));
        n->scheduleUpdate();
        n->schedule([this, i](float) { trace.push_back(scenetest::numbered("t", i)); }, "t");
        nodes.push_back(n);
    }
    trace.clear();
    // Seven of twelve go, more than half, and they are spread out so that the survivors 1, 3, 5, 7
    // and 9 have to close gaps.
    const std::vector<int> removed{0, 2, 4, 6, 8, 10, 11};
    auto removeThem = [&] {
        for (int i : removed) {
            nodes[i]->unscheduleUpdate();
            nodes[i]->unschedule("t");
        }
    };
    if (insideFrame) {
        nodes[1]->onUpdate = [&](TraceNode* self) {
            self->onUpdate = nullptr;
            removeThem();
        };
        // n0 ran before the removal and so appears once, but its timer does not, because the
        // timers had not yet started.
        frames(1);
        // The removed ones after n1 did not run later in that frame.
        EXPECT_EQ(trace, (Trace{"n0.update", "n1.update", "n3.update", "n5.update", "n7.update", "n9.update", "t1",
                                "t3", "t5", "t7", "t9"}));
    } else {
        removeThem();
    }
    // Keys must still lead to the right entries after positions in the lists have shifted.
    for (int i = 0; i < 12; ++i) {
        const bool live = std::find(removed.begin(), removed.end(), i) == removed.end();
        EXPECT_EQ(nodes[i]->isScheduled("t"), live) << i;
        EXPECT_EQ(director().getScheduler().isUpdateScheduled(nodes[i]), live) << i;
    }
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (Trace{"n1.update", "n3.update", "n5.update", "n7.update", "n9.update", "t1", "t3", "t5", "t7",
                            "t9"}));

    // Three changes on the shortened lists: n5 loses both its lines, n3 keeps its place with a new
    // callback, and n7 loses its timer but not its update.
    nodes[5]->pause();
    // Re-arming a live key replaces its callback instead of adding a timer.
    nodes[3]->schedule([this](float) { trace.push_back("t3b"); }, "t");
    nodes[7]->unschedule("t");
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (Trace{"n1.update", "n3.update", "n7.update", "n9.update", "t1", "t3b", "t9"}));
    nodes[5]->resume();
    trace.clear();
    // n5 and t5 return to their old places between their neighbours, not to the end, so pausing
    // must not take entries out of the order.
    frames(1);
    EXPECT_EQ(trace, (Trace{"n1.update", "n3.update", "n5.update", "n7.update", "n9.update", "t1", "t3b", "t5",
                            "t9"}));
}

// Runs the test twice: false removes between frames, true inside n1's update.
INSTANTIATE_TEST_SUITE_P(BetweenOrInsideFrames, SchedulerCompactionTest, ::testing::Bool());

} // namespace
