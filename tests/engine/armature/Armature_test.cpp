/*
 * Plays the movements of the Tester armature frame by frame and compares the callbacks with exact
 * frame numbers. A movement played between two frames sends Start in the next one, and that frame
 * already advances it; so at normal speed a movement of n frames that starts in frame k ends in
 * frame k + n - 1. The tests vary time scale, speed, looping and pausing, and let callbacks play,
 * pause, create or remove armatures in the middle of a frame. Those that pause or remove a second
 * armature need the first one added to advance before it.
 */
#include "engine/armature/Armature.h"

#include "ArmatureTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

using namespace armaturetest;
using engine::Armature;
using engine::Director;
using engine::LogCapture;
using engine::MovementEventType;
using engine::RefPtr;
using engine::WeakRef;
using Lines = std::vector<std::string>;

namespace {

// Starts each test with Tester registered and an empty scene running.
class ArmatureAnimationTest : public ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        loadTesterAndRunScene();
    }
    // Scales the time of the whole scheduler, while setSpeedScale acts on one animation.
    static void setTimeScale(float s) { Director::instance().getScheduler().setTimeScale(s); }
};

// Until something is played, the current movement is an empty ID with index -1, and frames pass
// without events.
TEST_F(ArmatureAnimationTest, CreateNamesTheNodeAndStartsWithNoMovement) {
    Armature* a = addTester();
    EXPECT_EQ(a->getClassName(), "Armature");
    EXPECT_EQ(a->getArmatureName(), "Tester");
    EXPECT_EQ(a->getName(), "Tester");
    auto* anim = a->getAnimation();
    EXPECT_EQ(anim->getArmature(), a);
    EXPECT_EQ(anim->getMovementCount(), 3);
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    EXPECT_EQ(anim->getCurrentMovementIndex(), -1);
    EXPECT_FALSE(anim->isPlaying());
    EventTrace trace;
    trace.attach(a);
    frames(5);
    EXPECT_TRUE(trace.take().empty());
}

// Jump lasts 30 frames, so at scale 0.2 it takes 30 / 0.2 = 150 Director frames, and its event at
// 12 comes at 60. Rounding over that many small steps must not push either of them one frame late.
TEST_F(ArmatureAnimationTest, OneShotCompletesWhenItsLastFrameIsReachedUnderTheTimeScale) {
    struct Case {
        float timeScale;
        int frames;
        Lines expected;
    };
    const Case cases[] = {
        {1.0f, 40, {"1 Start jump", "12 air arm 12/12", "30 Complete jump"}},
        {0.2f, 200, {"1 Start jump", "60 air arm 12/12", "150 Complete jump"}},
    };
    for (const Case& c : cases) {
        // The reset restarts the frame count, so the expected lines of each case begin at 1. A new
        // scene has to be stored in scene_ before addTester uses it.
        Director::instance().reset();
        scene_ = engine::Scene::create();
        Director::instance().runWithScene(scene_);
        setTimeScale(c.timeScale);
        Armature* a = addTester();
        EventTrace trace;
        trace.attach(a);
        a->getAnimation()->play("jump");
        EXPECT_TRUE(a->getAnimation()->isPlaying());
        frames(c.frames);
        EXPECT_EQ(trace.take(), c.expected) << "time scale " << c.timeScale;
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        EXPECT_TRUE(a->getAnimation()->isComplete());
        EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "jump");
        // After completion the index stays at the length, 30, one past the last frame an event may
        // have.
        EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 30);
    }
}

// At a wrap LoopComplete is sent first and then the event at 0 of the new round, both in the same
// frame. The first step ends at 1 with scale 1, which gives foot 0/1, but at 0.2 with scale 0.2,
// which gives 0/0.
TEST_F(ArmatureAnimationTest, LoopCompletesEachWrapAndSendsItsEventsEveryLoop) {
    struct Case {
        float timeScale;
        int frames;
        Lines expected;
    };
    const Case cases[] = {
        {1.0f, 61,
         {"1 Start walk", "1 foot body 0/1", "10 hit arm 10/10", "30 LoopComplete walk", "30 foot body 0/0",
          "40 hit arm 10/10", "60 LoopComplete walk", "60 foot body 0/0"}},
        {0.2f, 301,
         {"1 Start walk", "1 foot body 0/0", "50 hit arm 10/10", "150 LoopComplete walk", "150 foot body 0/0",
          "200 hit arm 10/10", "300 LoopComplete walk", "300 foot body 0/0"}},
    };
    for (const Case& c : cases) {
        Director::instance().reset();
        scene_ = engine::Scene::create();
        Director::instance().runWithScene(scene_);
        setTimeScale(c.timeScale);
        Armature* a = addTester();
        EventTrace trace;
        trace.attach(a);
        a->getAnimation()->play("walk");
        frames(c.frames);
        EXPECT_EQ(trace.take(), c.expected) << "time scale " << c.timeScale;
        EXPECT_TRUE(a->getAnimation()->isPlaying());
        EXPECT_TRUE(a->getAnimation()->isLooping());
    }
}

// 6000 frames are 200 rounds of 30. The last LoopComplete must fall on frame 6000 itself, so an
// error that grows a little with each round would move it or lose it.
TEST_F(ArmatureAnimationTest, LoopsDoNotDriftOverALongRun) {
    Armature* a = addTester();
    int loops = 0;
    uint64_t last = 0;
    a->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
        if (t != MovementEventType::LoopComplete) return;
        ++loops;
        last = frameNumber();
    });
    a->getAnimation()->play("walk");
    frames(6000);
    EXPECT_EQ(loops, 200);
    EXPECT_EQ(last, 6000u);
}

// The second argument of play wins over the file: 1 makes the one-shot jump loop, and 0 ends the
// looping walk after one round. Replacing jump while it loops sends no Complete for it.
TEST_F(ArmatureAnimationTest, LoopArgumentOverridesTheFile) {
    Armature* a = addTester();
    EventTrace trace;
    a->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string& id) {
        trace.add(std::string(EventTrace::typeName(t)) + " " + id);
    });
    a->getAnimation()->play("jump", 1);
    frames(60);
    EXPECT_EQ(trace.take(), (Lines{"1 Start jump", "30 LoopComplete jump", "60 LoopComplete jump"}));
    a->getAnimation()->play("walk", 0);
    frames(40);
    EXPECT_EQ(trace.take(), (Lines{"61 Start walk", "90 Complete walk"}));
    EXPECT_FALSE(a->getAnimation()->isPlaying());
}

// Idle has 6 frames and the two factors multiply: 6 / (1 * 2) = 3, 6 / (0.5 * 2) = 6 and 6 / (1 *
// 0.5) = 12. With a negative speed no Complete arrives within the 20 frames, so completed keeps
// its 0.
TEST_F(ArmatureAnimationTest, SpeedScaleMultipliesTheScaledTime) {
    struct Case {
        float timeScale;
        float speed;
        uint64_t completeFrame;
    };
    const Case cases[] = {{1.0f, 2.0f, 3}, {0.5f, 2.0f, 6}, {1.0f, 0.5f, 12}, {1.0f, -1.0f, 0}};
    for (const Case& c : cases) {
        Director::instance().reset();
        scene_ = engine::Scene::create();
        Director::instance().runWithScene(scene_);
        setTimeScale(c.timeScale);
        Armature* a = addTester();
        a->getAnimation()->setSpeedScale(c.speed);
        uint64_t completed = 0;
        a->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
            if (t == MovementEventType::Complete) completed = frameNumber();
        });
        a->getAnimation()->play("idle");
        frames(20);
        EXPECT_EQ(completed, c.completeFrame) << c.timeScale << " x " << c.speed;
    }
}

TEST_F(ArmatureAnimationTest, MovementPlayedDuringAFrameStartsOnTheNextOne) {
    Armature* a = addTester();
    EventTrace trace;
    trace.attach(a);
    // The timer calls play inside frame 5. Idle must not use that frame, so Start comes in 6 and
    // its sixth step in 11.
    scene_->schedule(
        [&](float) {
            if (frameNumber() == 5) a->getAnimation()->play("idle");
        },
        "player");
    frames(12);
    EXPECT_EQ(trace.take(), (Lines{"6 Start idle", "11 Complete idle"}));
}

// The first armature completes in frame 6 and plays idle on the second during that same frame. The
// second still waits for frame 7, so the timing does not depend on which of the two advances
// first.
TEST_F(ArmatureAnimationTest, PlayFromAnotherArmaturesCallbackWaitsForTheNextFrame) {
    Armature* first = addTester();
    Armature* second = addTester();
    EventTrace trace;
    trace.attach(second);
    first->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) second->getAnimation()->play("idle");
    });
    first->getAnimation()->play("idle");
    frames(14);
    EXPECT_EQ(trace.take(), (Lines{"7 Start idle", "12 Complete idle"}));
}

// Adding an armature from a callback changes the scene while armatures are being advanced. The new
// one is left out of frame 6 and takes its first step in 7.
TEST_F(ArmatureAnimationTest, ArmatureCreatedInACallbackFirstRunsNextFrame) {
    Armature* first = addTester();
    Armature* made = nullptr;
    EventTrace trace;
    first->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
        if (t != MovementEventType::Complete) return;
        made = addTester();
        trace.attach(made);
        made->getAnimation()->play("idle");
    });
    first->getAnimation()->play("idle");
    frames(13);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(trace.take(), (Lines{"7 Start idle", "12 Complete idle"}));
}

// Ten frames run and 20 are held, so what follows comes 20 later: the event at 12 in frame 32 and
// the end in frame 50.
TEST_F(ArmatureAnimationTest, PauseHoldsTheMovementAndResumeGoesOn) {
    Armature* a = addTester();
    EventTrace trace;
    trace.attach(a);
    a->getAnimation()->play("jump");
    frames(10);
    a->getAnimation()->pause();
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isPaused());
    frames(20);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 10);
    a->getAnimation()->resume();
    frames(30);
    EXPECT_EQ(trace.take(), (Lines{"1 Start jump", "32 air arm 12/12", "50 Complete jump"}));
}

// Here the node is paused, not its animation. Timer and movement both stand at 5 for ten frames,
// then go on together to 8.
TEST_F(ArmatureAnimationTest, NodePauseHoldsAnimationAndTimersTogether) {
    Armature* a = addTester();
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    a->getAnimation()->play("walk");
    frames(5);
    a->pause();
    frames(10);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);
    EXPECT_TRUE(a->getAnimation()->isPaused());
    a->resume();
    frames(3);
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 8);
}

TEST_F(ArmatureAnimationTest, PlayAfterAPauseRunsTheNewMovement) {
    // Like the scheduler's hold, a pause holds what plays now, not what is played after.
    Armature* a = addTester();
    a->getAnimation()->play("walk");
    frames(3);
    a->pause();
    // The new movement plays although the node itself is not resumed, and six frames are enough to
    // finish idle.
    a->getAnimation()->play("idle");
    EXPECT_FALSE(a->getAnimation()->isPaused());
    frames(6);
    EXPECT_TRUE(a->getAnimation()->isComplete());
}

// The second armature has advanced five times when the first completes in frame 6. A pause before
// its turn must already hold it for that frame, so it stays at 5; after resume the next step gives
// 6.
TEST_F(ArmatureAnimationTest, PausedByAnEarlierCallbackInTheSameFrameDoesNotAdvance) {
    Armature* first = addTester();
    Armature* second = addTester();
    first->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) second->pause();
    });
    first->getAnimation()->play("idle");
    second->getAnimation()->play("walk");
    frames(6);
    EXPECT_EQ(second->getAnimation()->getCurrentFrameIndex(), 5);
    frames(4);
    EXPECT_EQ(second->getAnimation()->getCurrentFrameIndex(), 5);
    second->resume();
    frames(1);
    EXPECT_EQ(second->getAnimation()->getCurrentFrameIndex(), 6);
}

TEST_F(ArmatureAnimationTest, OnlyRunningArmaturesAdvance) {
    // The RefPtr keeps the armature alive while no parent holds it, before the first addChild and
    // after removeFromParent.
    RefPtr<Armature> a(Armature::create("Tester"));
    EventTrace trace;
    trace.attach(a.get());
    a->getAnimation()->play("walk");
    // Outside the scene the movement waits, and Start is held back until the armature runs, in
    // frame 11.
    frames(10);
    EXPECT_TRUE(trace.take().empty());
    scene_->addChild(a.get());
    frames(5);
    EXPECT_EQ(trace.take(), (Lines{"11 Start walk", "11 foot body 0/1"}));
    a->removeFromParent();
    frames(20);
    EXPECT_TRUE(trace.take().empty());
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);
    // Back in the scene it continues from 5 without a second Start, so the event at 10 comes five
    // frames later, in frame 40.
    scene_->addChild(a.get());
    frames(5);
    EXPECT_EQ(trace.take(), (Lines{"40 hit arm 10/10"}));
}

TEST_F(ArmatureAnimationTest, StopEndsWithoutEventsAndReplayStartsAgain) {
    Armature* a = addTester();
    EventTrace trace;
    trace.attach(a);
    a->getAnimation()->play("jump");
    frames(5);
    a->getAnimation()->stop();
    frames(40);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_FALSE(a->getAnimation()->isComplete());
    // Replay begins the stopped movement from 0: Start in 46, the event in 46 + 11 = 57 and the
    // end in 46 + 29 = 75.
    a->getAnimation()->replay();
    frames(30);
    EXPECT_EQ(trace.take(), (Lines{"1 Start jump", "46 Start jump", "57 air arm 12/12", "75 Complete jump"}));
    // Playing the current movement again also starts over.
    a->getAnimation()->play("jump");
    frames(12);
    // Jump is cut off twelve frames in, with no Complete, and its event is sent again in 88 + 11 =
    // 99.
    a->getAnimation()->play("jump");
    frames(12);
    EXPECT_EQ(trace.take(), (Lines{"76 Start jump", "87 air arm 12/12", "88 Start jump", "99 air arm 12/12"}));
}

TEST_F(ArmatureAnimationTest, PlayWithIndexAndBadNames) {
    Armature* a = addTester();
    auto* anim = a->getAnimation();
    {
        // With nothing played before, replay only logs a line. The capture is kept to this block,
        // apart from the ones in the loop below.
        LogCapture logs;
        anim->replay();
        EXPECT_EQ(logs.take().size(), 1u);
    }
    anim->playWithIndex(1);
    EXPECT_EQ(anim->getCurrentMovementID(), "jump");
    EXPECT_EQ(anim->getCurrentMovementIndex(), 1);
    EXPECT_FALSE(anim->isLooping());
    frames(3);
    struct Bad {
        std::function<void()> call;
        const char* text;
    };
    // Tester's indexes run from 0 to 2, so 3 and -1 are the nearest ones outside.
    const Bad bad[] = {
        {[&] { anim->play("fly"); }, "has no movement 'fly'"},
        {[&] { anim->playWithIndex(3); }, "has no movement 3"},
        {[&] { anim->playWithIndex(-1); }, "has no movement -1"},
    };
    for (const Bad& b : bad) {
        LogCapture logs;
        b.call();
        auto lines = logs.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(b.text), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("Tester"), std::string::npos) << lines[0];
        // The current movement goes on untouched.
        EXPECT_EQ(anim->getCurrentMovementID(), "jump");
        EXPECT_EQ(anim->getCurrentFrameIndex(), 3);
        EXPECT_TRUE(anim->isPlaying());
    }
}

TEST_F(ArmatureAnimationTest, CallbackThatRemovesItsArmatureEndsTheAdvance) {
    // One long frame reaches both walk events; the first removes the armature.
    struct Case {
        const char* removeAt;
        Lines expected;
    };
    const Case cases[] = {
        {"Start", {"1 Start walk"}},
        {"foot", {"1 Start walk", "1 foot body 0/12"}},
    };
    for (const Case& c : cases) {
        Director::instance().reset();
        scene_ = engine::Scene::create();
        Director::instance().runWithScene(scene_);
        Armature* a = addTester();
        // A weak reference tells whether the armature is gone without keeping it alive. The raw
        // pointer must not be used after the long frame.
        WeakRef<Armature> weak(a);
        size_t before = Armature::liveCount();
        EventTrace trace;
        trace.attach(a);
        // As a std::string, its == compares the text and not the addresses of two char pointers.
        std::string removeAt = c.removeAt;
        // These setters replace the callbacks that attach installed; otherwise each line would be
        // recorded twice.
        a->getAnimation()->setMovementEventCallback([&](Armature* self, MovementEventType t, const std::string& id) {
            trace.add(std::string(EventTrace::typeName(t)) + " " + id);
            if (removeAt == EventTrace::typeName(t)) self->removeFromParent();
        });
        a->getAnimation()->setFrameEventCallback([&](engine::Bone* bone, const std::string& name, int o, int cur) {
            trace.add(name + " " + bone->getName() + " " + std::to_string(o) + "/" + std::to_string(cur));
            if (name == removeAt) bone->getArmature()->removeFromParent();
        });
        a->getAnimation()->play("walk");
        // 0.2 s at 60 per second is 12 animation frames in one step, past foot at 0 and hit at 10.
        // Once the armature is removed no further event may follow, and it must be freed by the
        // end of this call even though the removal came from its own callback.
        Director::instance().mainLoop(0.2);
        EXPECT_EQ(trace.take(), c.expected) << c.removeAt;
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(Armature::liveCount(), before - 1);
        frames(3);
    }
}

// Idle ends in its sixth frame, so the armature lives through five and is gone after one more. The
// frames after that must run without it.
TEST_F(ArmatureAnimationTest, CompleteCallbackThatRemovesItsArmatureFreesIt) {
    Armature* a = addTester();
    WeakRef<Armature> weak(a);
    a->getAnimation()->setMovementEventCallback([](Armature* self, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Complete) self->removeFromParent();
    });
    a->getAnimation()->play("idle");
    frames(5);
    EXPECT_FALSE(weak.expired());
    frames(1);
    EXPECT_TRUE(weak.expired());
    frames(3);
}

// The long step also covers hit at 10, but foot has already replaced walk by then, so hit is
// dropped. Idle starts in frame 2 and takes nothing over from the long step, so it completes in 7.
TEST_F(ArmatureAnimationTest, CallbackThatReplaysStopsTheOldMovementsEvents) {
    Armature* a = addTester();
    EventTrace trace;
    a->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string& id) {
        trace.add(std::string(EventTrace::typeName(t)) + " " + id);
    });
    a->getAnimation()->setFrameEventCallback([&](engine::Bone*, const std::string& name, int, int) {
        trace.add(name);
        if (name == "foot") a->getAnimation()->play("idle");
    });
    a->getAnimation()->play("walk");
    Director::instance().mainLoop(0.2);
    frames(6);
    EXPECT_EQ(trace.take(), (Lines{"1 Start walk", "1 foot", "2 Start idle", "7 Complete idle"}));
}

// The second armature is playing and due in the same frame when the first removes it on Start. It
// must send nothing, and the pass over the armatures must not reach the freed object.
TEST_F(ArmatureAnimationTest, CallbackThatRemovesALaterArmatureSkipsIt) {
    Armature* first = addTester();
    Armature* second = addTester();
    WeakRef<Armature> weak(second);
    EventTrace trace;
    trace.attach(second);
    first->getAnimation()->setMovementEventCallback([&](Armature*, MovementEventType t, const std::string&) {
        if (t == MovementEventType::Start) second->removeFromParent();
    });
    first->getAnimation()->play("idle");
    second->getAnimation()->play("idle");
    frames(1);
    EXPECT_TRUE(trace.take().empty());
    EXPECT_TRUE(weak.expired());
    frames(6);
}

// The walk is still playing when the Director is reset. An armature made afterwards must advance
// again, with frame numbers that begin at 1; the old pointer is not used any more.
TEST_F(ArmatureAnimationTest, KeepsWorkingAfterADirectorReset) {
    Armature* a = addTester();
    a->getAnimation()->play("walk");
    frames(2);
    Director::instance().reset();
    scene_ = engine::Scene::create();
    Director::instance().runWithScene(scene_);
    Armature* b = addTester();
    EventTrace trace;
    trace.attach(b);
    b->getAnimation()->play("idle");
    frames(6);
    EXPECT_EQ(trace.take(), (Lines{"1 Start idle", "6 Complete idle"}));
}

} // namespace
