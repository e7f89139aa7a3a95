/*
 * Steps the director singleton by hand through frames of 1/60 s and checks which scene runs, when
 * hooks fire and when objects die. A test builds scenes whose nodes append labelled events to a
 * trace, runs some frames, then compares the trace with the exact order it expects. Counts of
 * updates, timer calls, action steps and frame system calls show what ran in which frame. The
 * director, the main queue and the autorelease pool outlive a test, so the fixture resets the
 * director before and after it.
 */
#include "engine/scene/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainQueue.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Director;
using engine::Node;
using engine::Size;
using scenetest::StepAction;
using scenetest::Trace;
using scenetest::TraceNode;
using scenetest::TraceScene;

namespace {

// The traces are members of the fixture, and TearDown runs before members are destroyed, so scenes
// freed by the last reset can still write their events.
class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        // Frame counts in the tests are absolute, so the counter has to start from 0 here whatever
        // ran before.
        director().reset();
    }
    void TearDown() override {
        // Frame systems outlive reset(); ours capture locals, so they go here.
        for (int id : systems_) director().removeFrameSystem(id);
        director().reset();
    }
    static Director& director() { return Director::instance(); }
    // Ids stay in the list even when a test removes a system itself, so TearDown may remove the
    // same id a second time.
    int addSystem(Director::FrameSystem fn) {
        int id = director().addFrameSystem(std::move(fn));
        systems_.push_back(id);
        return id;
    }
    std::vector<int> systems_;
    // The fixed step turns delays into frame counts: 0.1 s is 6 frames and 0.5 s is 30.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop(1.0 / 60);
    }
    // Within a callback the current frame is already counted, so a 0.1 s timer reads 6 here, not
    // 5.
    static uint64_t frame() { return director().getTotalFrames(); }
    TraceScene* scene(const std::string& label) { return TraceScene::create(label, &trace); }
    // A scene holding one updating node, so that we can see it tick.
    TraceScene* tickingScene(const std::string& label, TraceNode** node) {
        TraceScene* s = scene(label);
        *node = TraceNode::create(label + "n", &quiet);
        // After the next pool drain the scene is the node's only owner. The pointer handed out is
        // then good only while the scene lives, unless the test takes a reference.
        s->addChild(*node);
        (*node)->scheduleUpdate();
        return s;
    }
    Trace trace;
    Trace quiet;  // for nodes whose calls we only count
};

// Writes into a trace when it dies; the end of the frame's pool drain.
class Probe : public engine::Ref {
public:
    // Tests create it through makeAutoreleased, so the pool holds the one reference and the drain
    // runs the destructor.
    explicit Probe(Trace* t) : t_(t) {}
    ~Probe() override { t_->push_back("pool"); }

private:
    Trace* t_;
};

TEST_F(DirectorFixture, FixedWidthFit) {
    struct Case {
        Size frame;
        Size visible;
    };
    // The width stays at 800 and the height follows the shape of the frame: 1280 x 720 gives 800 *
    // 720 / 1280 = 450. The design height plays no part, so the tall 480 x 800 frame goes up to
    // 1333.33.
    const Case cases[] = {
        {{800, 480}, {800, 480}},   {{1280, 720}, {800, 450}}, {{2400, 1080}, {800, 360}},
        {{1024, 768}, {800, 600}},  {{1920, 1080}, {800, 450}}, {{480, 800}, {800, 1333.3334f}},
        {{2560, 1600}, {800, 500}},
    };
    for (const auto& c : cases) {
        director().setDesignResolutionSize({800, 480});
        director().setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(director().getVisibleSize().width, c.visible.width) << c.frame.width;
        EXPECT_FLOAT_EQ(director().getVisibleSize().height, c.visible.height) << c.frame.width;
        EXPECT_EQ(director().getWinSize(), director().getVisibleSize());
        EXPECT_EQ(director().getVisibleOrigin(), (engine::Vec2{0, 0}));
    }
}

TEST_F(DirectorFixture, NewScenesFillTheVisibleArea) {
    // 800 * 1080 / 2400 = 360. A scene that took the design height instead would show 480.
    director().setFrameSize({2400, 1080});
    engine::Scene* s = engine::Scene::create();
    EXPECT_EQ(s->getContentSize(), (Size{800, 360}));
}

TEST_F(DirectorFixture, BadSizesAreIgnoredWithALogLine) {
    // One zero or negative side is enough to refuse a size, and the old value stays. Three lines
    // for four calls means that the valid one logs nothing.
    engine::LogCapture log;
    director().setFrameSize({1280, 720});
    director().setFrameSize({0, 720});
    director().setFrameSize({1280, -1});
    director().setDesignResolutionSize({0, 0});
    EXPECT_EQ(director().getFrameSize(), (Size{1280, 720}));
    EXPECT_EQ(director().getDesignResolutionSize(), (Size{800, 480}));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(DirectorFixture, NullScenesAreRefused) {
    engine::LogCapture log;
    director().runWithScene(nullptr);
    director().replaceScene(nullptr);
    director().replaceSceneWithFade(nullptr, 0.5f);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
    // The loop must get through a frame with no scene at all.
    frames(1);
}

TEST_F(DirectorFixture, RunWithSceneEntersItAtOnce) {
    TraceScene* a = scene("A");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(trace, (Trace{"A.enter", "A.done"}));
    // The pool drain drops the reference from creation. A count of 2 would mean that the scene
    // outlives its replacement.
    frames(3);
    EXPECT_EQ(a->referenceCount(), 1);  // the director's
}

TEST_F(DirectorFixture, ReplaceSceneSwapsAtOnceAndFreesTheOldAtFrameEnd) {
    TraceNode* an = nullptr;
    TraceScene* a = tickingScene("A", &an);
    // The update count is read after A has died, and A would take the node with it.
    engine::RefPtr<TraceNode> keep(an);
    director().runWithScene(a);
    frames(2);
    trace.clear();
    TraceScene* b = scene("B");
    director().replaceScene(b);
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "B.enter", "B.done"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(director().getScheduler().isUpdateScheduled(an));  // cleaned up
    director().replaceScene(b);  // already running: nothing happens
    // A dies in this frame and not inside replaceScene(). Its node keeps the 2 updates from before
    // the swap, and B shows no second enter.
    frames(1);
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "B.enter", "B.done", "A.dtor"}));
    EXPECT_EQ(an->updates, 2);
}

TEST_F(DirectorFixture, ReplaceFromACallbackOfTheOldSceneIsSafe) {
    TraceScene* a = scene("A");
    auto* n = TraceNode::create("n", &trace);
    a->addChild(n);
    director().runWithScene(a);
    // Drops the references from creation, so from here the tree alone keeps A and n alive.
    engine::AutoreleasePool::instance().drain();
    trace.clear();
    n->scheduleOnce(
        [&, n](float) {
            director().replaceScene(scene("B"));
            trace.push_back("callback goes on");
            n->setTag(3);  // ASan: alive until the pool drains
        },
        0.1f, "swap");
    // The swap comes in the sixth frame. Exit runs from the child up, cleanup from the scene down,
    // and B has fully entered before the callback goes on; only the destructors wait for the end
    // of the frame.
    frames(6);
    EXPECT_EQ(trace, (Trace{"n.exit", "A.exit", "A.cleanup", "n.cleanup", "B.enter", "B.done", "callback goes on",
                            "A.dtor", "n.dtor"}));
}

TEST_F(DirectorFixture, FadeEntersTheNewSceneAtOnceAndDropsTheOldAtTheEnd) {
    TraceNode* an = nullptr;
    TraceNode* bn = nullptr;
    TraceScene* a = tickingScene("A", &an);
    director().runWithScene(a);
    frames(1);
    trace.clear();
    TraceScene* b = tickingScene("B", &bn);
    director().replaceSceneWithFade(b, 0.5f);
    // B's done event is held back until the fade ends, and A has not exited yet.
    EXPECT_EQ(trace, (Trace{"B.enter"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(director().getOutgoingScene(), a);
    EXPECT_TRUE(director().isInTransition());
    frames(29);
    EXPECT_EQ(trace, (Trace{"B.enter"}));
    // 1 update before the fade and 29 during it. B joined with the fade, so it has 29.
    EXPECT_EQ(an->updates, 30);  // the old scene keeps ticking
    EXPECT_EQ(bn->updates, 29);
    frames(1);  // 30 frames: 0.5 s
    EXPECT_EQ(trace, (Trace{"B.enter", "A.exit", "A.cleanup", "B.done", "A.dtor"}));
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getOutgoingScene(), nullptr);
    frames(5);
    // 29 + 1 + 5: B is also updated in the frame that ends the fade.
    EXPECT_EQ(bn->updates, 35);
}

TEST_F(DirectorFixture, FadeStartedDuringAFrameCountsFromTheNextOne) {
    TraceScene* a = scene("A");
    auto* n = Node::create();
    a->addChild(n);
    director().runWithScene(a);
    // The timer fires in frame 6. If that frame counted towards the fade, it would end in frame
    // 35; counting from frame 7 gives 6 + 30 = 36.
    uint64_t fadeStart = 0;
    n->scheduleOnce(
        [&](float) {
            fadeStart = frame();
            director().replaceSceneWithFade(scene("B"), 0.5f);
        },
        0.1f, "fade");
    uint64_t ended = 0;
    // The bound makes a fade that never ends fail the checks below instead of hanging the test.
    for (int i = 0; i < 100 && !ended; ++i) {
        frames(1);
        if (fadeStart && !director().isInTransition()) ended = frame();
    }
    EXPECT_EQ(fadeStart, 6u);
    EXPECT_EQ(ended, 36u);
}

TEST_F(DirectorFixture, SecondFadeDuringAFadeEndsTheFirstThenStarts) {
    director().runWithScene(scene("A"));
    director().replaceSceneWithFade(scene("B"), 0.5f);
    frames(10);
    trace.clear();
    // B is still fading in. Closing the first fade gives B its done event before C enters, so B's
    // enter is complete before its own exit comes.
    director().replaceSceneWithFade(scene("C"), 0.5f);
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "B.done", "C.enter"}));
    frames(1);
    EXPECT_EQ(trace.back(), "A.dtor");
    // 1 + 28 = 29 frames of the second fade. Had it inherited the 10 frames of the first, it would
    // be over by now.
    frames(28);
    EXPECT_TRUE(director().isInTransition());  // the second fade runs its own full length
    frames(1);
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "B.done", "C.enter", "A.dtor", "B.exit", "B.cleanup", "C.done",
                            "B.dtor"}));
}

TEST_F(DirectorFixture, ImmediateReplaceDuringAFadeEndsTheFadeFirst) {
    director().runWithScene(scene("A"));
    director().replaceSceneWithFade(scene("B"), 0.5f);
    frames(10);
    trace.clear();
    // The fade is closed in full, with A's exit and B's done, and then B is swapped for C as
    // usual. Both old scenes are left for the same pool drain, A first.
    director().replaceScene(scene("C"));
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "B.done", "B.exit", "B.cleanup", "C.enter", "C.done"}));
    EXPECT_FALSE(director().isInTransition());
    frames(1);
    EXPECT_EQ(trace.back(), "B.dtor");
    EXPECT_EQ(trace[trace.size() - 2], "A.dtor");
}

TEST_F(DirectorFixture, TouchesAreIgnoredDuringAFade) {
    director().runWithScene(scene("A"));
    TraceScene* b = scene("B");
    int began = 0;
    int cancelled = 0;
    auto* l = engine::TouchListener::create();
    // The comma expression counts the call and then returns true, which claims the touch.
    l->onBegan = [&](engine::Touch*) { return ++began, true; };
    l->onCancelled = [&](engine::Touch*) { ++cancelled; };
    auto* la = engine::TouchListener::create();
    la->onBegan = [](engine::Touch*) { return true; };
    la->onCancelled = [&](engine::Touch*) { ++cancelled; };
    // This listener belongs to A, the scene running now; the other belongs to B, which has not
    // entered yet. Both raise the same cancel count, so the 1 below means a single cancel in
    // total.
    director().getTouchDispatcher().addListener(la, director().getRunningScene());
    director().getTouchDispatcher().addListener(l, b);
    auto& touches = director().getTouchDispatcher();
    touches.dispatch(engine::TouchPhase::Began, {10, 10});  // claimed in A
    director().replaceSceneWithFade(b, 0.5f);
    EXPECT_EQ(cancelled, 1);  // the fade cancels the touch in progress
    EXPECT_FALSE(touches.isTouchActive());
    frames(10);
    touches.dispatch(engine::TouchPhase::Began, {10, 10});
    touches.dispatch(engine::TouchPhase::Ended, {10, 10});
    EXPECT_EQ(began, 0);
    // 10 + 20 frames complete the 0.5 s, and touches reach B from then on.
    frames(20);
    touches.dispatch(engine::TouchPhase::Began, {10, 10});
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorFixture, StopAnimationStopsEverythingEvenTheQueue) {
    TraceNode* n = nullptr;
    director().runWithScene(tickingScene("A", &n));
    int queued = 0;
    int system = 0;
    addSystem([&](double) { ++system; });
    frames(2);
    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    // A task posted while stopped must wait and not get lost: it runs in the first frame after the
    // restart.
    engine::MainQueue::instance().post([&] { ++queued; });
    // Its destructor would reveal a pool drain, so the trace also tells whether the pool was left
    // alone.
    auto* probe = engine::makeAutoreleased<Probe>(&trace);
    (void)probe;
    frames(5);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(n->updates, 2);
    EXPECT_EQ(system, 2);
    // Calls to the loop while stopped are not counted as frames.
    EXPECT_EQ(frame(), 2u);
    EXPECT_TRUE(trace.empty() || trace.back() != "pool");
    director().startAnimation();
    frames(1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(n->updates, 3);
    EXPECT_EQ(system, 3);
    EXPECT_EQ(trace.back(), "pool");
}

TEST_F(DirectorFixture, PauseStillDrainsTheQueueAndPoolButNothingTimedMoves) {
    TraceNode* an = nullptr;
    director().runWithScene(tickingScene("A", &an));
    int fired = 0;
    int systems = 0;
    int queued = 0;
    // With no interval given, the timer fires once a frame, so its count should match the updates.
    an->schedule([&](float) { ++fired; }, "t");
    // The count of steps is read after the fade has cleaned up A, so the test holds its own
    // reference.
    engine::RefPtr<StepAction> action(StepAction::create(-1));
    an->runAction(action.get());
    addSystem([&](double) { ++systems; });
    director().replaceSceneWithFade(scene("B"), 0.5f);
    frames(2);
    director().pause();
    EXPECT_TRUE(director().isPaused());
    engine::MainQueue::instance().post([&] { ++queued; });
    engine::makeAutoreleased<Probe>(&trace);
    // 100 frames are far more than the 28 left in the fade, so anything timed that still moved
    // would show.
    frames(100);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(trace.back(), "pool");
    EXPECT_EQ(director().getScaledDelta(), 0.0);
    EXPECT_EQ(an->updates, 2);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(action->stepped, 2);
    EXPECT_EQ(systems, 2);
    EXPECT_TRUE(director().isInTransition());  // the fade does not move either
    director().resume();
    // 2 frames before the pause and 27 after it make 29, one short of the end. The next frame ends
    // the fade, and A's action still gets its 30th step in it.
    frames(27);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(action->stepped, 30);
}

TEST_F(DirectorFixture, EndStopsTheSceneAndEverythingScheduled) {
    TraceNode* an = nullptr;
    director().runWithScene(tickingScene("A", &an));
    int global = 0;
    // The null target ties this timer to no node, so cleaning up the scene alone would leave it
    // running.
    director().getScheduler().schedule([&](float) { ++global; }, nullptr, 0, "global");
    frames(2);
    trace.clear();
    director().end();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup"}));
    frames(1);  // the scene is freed on the next frame
    EXPECT_EQ(trace, (Trace{"A.exit", "A.cleanup", "A.dtor"}));
    frames(5);
    EXPECT_EQ(global, 2);
    // Frames after end() drain the pool but are not counted.
    EXPECT_EQ(frame(), 2u);
    // A new scene starts the director again.
    TraceNode* bn = nullptr;
    director().runWithScene(tickingScene("B", &bn));
    EXPECT_FALSE(director().isEnded());
    frames(1);
    EXPECT_EQ(bn->updates, 1);
}

TEST_F(DirectorFixture, EndFromACallbackLeavesTheCallerAlive) {
    TraceScene* a = scene("A");
    auto* n = TraceNode::create("n", &trace);
    a->addChild(n);
    director().runWithScene(a);
    engine::AutoreleasePool::instance().drain();
    // Timers run before actions and frame systems, so both of these are still to come when the
    // timer below calls end().
    engine::RefPtr<StepAction> later(StepAction::create(-1));
    int systems = 0;
    addSystem([&](double) { ++systems; });
    n->runAction(later.get());
    n->scheduleOnce(
        [&, n](float) {
            director().end();
            n->setTag(4);  // ASan: still alive
            trace.push_back("callback done");
        },
        0, "end");
    trace.clear();
    frames(1);
    EXPECT_EQ(later->stepped, 0);  // nothing runs after end() in that frame
    EXPECT_EQ(systems, 0);
    // The end of that frame is the first safe point to free them.
    EXPECT_EQ(trace, (Trace{"n.exit", "A.exit", "A.cleanup", "n.cleanup", "callback done", "A.dtor", "n.dtor"}));
}

TEST_F(DirectorFixture, TimeScaleIsAppliedOnce) {
    TraceNode* n = nullptr;
    director().runWithScene(tickingScene("A", &n));
    // At a scale of 0.2, a delay of 0.2 s takes 1 s of real time, which is 60 frames. Applied
    // twice, the scale would pass only 0.04 s in that time: the timer would not fire and the sums
    // would be too small.
    director().getScheduler().setTimeScale(0.2f);
    uint64_t fired = 0;
    double systemTime = 0;
    n->scheduleOnce([&](float) { fired = frame(); }, 0.2f, "slow");
    engine::RefPtr<StepAction> action(StepAction::create(-1));
    n->runAction(action.get());
    addSystem([&](double dt) { systemTime += dt; });
    frames(59);
    EXPECT_EQ(fired, 0u);
    frames(1);
    EXPECT_EQ(fired, 60u);
    EXPECT_NEAR(action->time, 0.2, 1e-6);
    EXPECT_NEAR(systemTime, 0.2, 1e-6);
    EXPECT_NEAR(n->lastDt, 0.2 / 60, 1e-7);
    EXPECT_NEAR(director().getScaledDelta(), 0.2 / 60, 1e-7);
    EXPECT_NEAR(director().getTotalTime(), 1.0, 1e-9);  // real time is not scaled
}

TEST_F(DirectorFixture, LongWaitUnderAnInexactScaleEndsOnTime) {
    director().runWithScene(scene("A"));
    auto* n = Node::create();
    director().getRunningScene()->addChild(n);
    // 0.7 / 60 has no exact binary form, so an error could build up over 6000 steps. The check
    // leaves no slack: one frame early gives 5999, and one frame late leaves 0.
    director().getScheduler().setTimeScale(0.7);
    uint64_t fired = 0;
    n->scheduleOnce([&](float) { fired = frame(); }, 70.0f, "long");  // 100 s of real time
    frames(6000);
    EXPECT_EQ(fired, 6000u);
}

TEST_F(DirectorFixture, FadeRunsOnScaledTime) {
    director().runWithScene(scene("A"));
    director().getScheduler().setTimeScale(0.5f);
    director().replaceSceneWithFade(scene("B"), 0.5f);
    // At half speed the 0.5 s fade needs 60 frames.
    frames(59);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorFixture, FrameOrder) {
    TraceScene* a = scene("A");
    director().runWithScene(a);
    auto* n = TraceNode::create("n", &trace);
    a->addChild(n);
    n->scheduleUpdate();
    n->schedule([&](float) { trace.push_back("timer"); }, "t");
    n->runAction(StepAction::create(-1, [&](StepAction*) { trace.push_back("action"); }));
    int id = addSystem([&](double) { trace.push_back("system"); });
    engine::MainQueue::instance().post([&] { trace.push_back("queue"); });
    // Clears out what was made so far, so the probe made next is left for the drain that ends the
    // frame.
    engine::AutoreleasePool::instance().drain();
    engine::makeAutoreleased<Probe>(&trace);
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (Trace{"queue", "n.update", "timer", "action", "system", "pool"}));
    director().removeFrameSystem(id);
    trace.clear();
    // The queued task and the probe were used up in the first frame and the system is gone, which
    // leaves the node's own three events.
    frames(1);
    EXPECT_EQ(trace, (Trace{"n.update", "timer", "action"}));
}

TEST_F(DirectorFixture, FrameSystemsAddedOrRemovedDuringAFrame) {
    director().runWithScene(scene("A"));
    Trace calls;
    // The ids are known only after addSystem returns, so the lambdas capture the variables by
    // reference and read them when they run.
    int third = 0;
    int second = 0;
    int first = addSystem([&](double) {
        calls.push_back("first");
        if (frame() == 2) {
            director().removeFrameSystem(second);  // later this frame: does not run
            third = addSystem([&](double) { calls.push_back("third"); });
        }
    });
    second = addSystem([&](double) { calls.push_back("second"); });
    int self = 0;
    self = addSystem([&](double) {
        calls.push_back("self");
        director().removeFrameSystem(self);  // removing itself while it runs
    });
    // Frame 1 runs first, second and self. Frame 2 runs first alone: self and second are gone, and
    // third does not run in the frame that adds it. Frame 3 runs first and third.
    frames(3);
    EXPECT_EQ(calls, (Trace{"first", "second", "self", "first", "first", "third"}));
    EXPECT_NE(first, third);
}

TEST_F(DirectorFixture, CountsFramesAndTimeAndCallsPurgeHooks) {
    director().runWithScene(scene("A"));
    frames(90);
    EXPECT_EQ(frame(), 90u);
    EXPECT_NEAR(director().getTotalTime(), 1.5, 1e-9);
    int purged = 0;
    director().addPurgeHook([&] { ++purged; });
    // The hook runs inside this call, with no frame needed.
    director().purgeCachedData();
    EXPECT_EQ(purged, 1);
    director().setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorFixture, ResetFreesEverything) {
    director().runWithScene(scene("A"));
    // In the middle of a fade the director holds two scenes, and reset() must free both before it
    // returns, since no frame follows it.
    director().replaceSceneWithFade(scene("B"), 1.0f);
    frames(3);
    director().getScheduler().setTimeScale(3);
    director().pause();
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(director().getScheduler().getTimeScale(), 1.0f);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.dtor"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "B.dtor"), 1);
}

} // namespace
