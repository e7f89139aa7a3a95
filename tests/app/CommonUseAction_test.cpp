/*
 * Runs the CommonUseAction animations on plain nodes under a Director that the tests advance by
 * hand, and checks the state of each node on exact frames. A test adds nodes to the fixture's
 * running scene, calls an animation, steps whole frames of 1/60 s and reads position, scale,
 * opacity, rotation and the number of running actions. Durations therefore appear as frame counts,
 * for example 0.25 s as 15 frames. The first frame after a call already advances the animation.
 * Callbacks are timed by an owner node that notes the Director's frame count when it is called.
 */
#include "app/CommonUseAction.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

// A node with a member callback, as the dialogs pass themselves.
class Owner : public Node {
public:
    // autorelease gives the creating reference to the pool, so a test adds the owner to the scene,
    // whose reference keeps it alive while frames run.
    static Owner* create() {
        auto* owner = new Owner();
        owner->init();
        owner->autorelease();
        return owner;
    }
    // Stores the frame count at the moment of the call, so one vector shows both when the callback
    // ran and how often.
    void done() { calls.push_back(engine::Director::instance().getTotalFrames()); }
    std::vector<uint64_t> calls;
};

class CommonUseActionTest : public ::testing::Test {
protected:
    // The Director is a singleton and keeps its state between tests, so it is reset before the new
    // scene is run.
    void SetUp() override {
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    // The default place (100, 100) is what the expected offsets are measured from, such as an x of
    // 900 for a start 800 to the right.
    Node* node(Vec2 at = {100, 100}) {
        Node* n = Node::create();
        n->setPosition(at);
        scene_->addChild(n);
        return n;
    }
    // Steps with a fixed delta instead of the clock, so n frames are n/60 s on every machine.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }
    static uint64_t frame() { return engine::Director::instance().getTotalFrames(); }

    // A plain pointer that holds no reference; it has to be set again after a Director reset, as
    // the callback test does.
    engine::Scene* scene_ = nullptr;
};

// One-shot animations: the frame (at 1/60 s, counted from the start) on
// which the last action ends, and the state the node is left in.
TEST_F(CommonUseActionTest, EachOneShotEndsOnItsFrameInItsEndState) {
    struct Case {
        const char* name;
        std::function<void(Node*)> run;
        // The action must still run on frame endFrame - 1 and be gone on endFrame: 1.1 s gives 66,
        // 5 s gives 300.
        int endFrame;
        std::function<void(Node*)> expectEnd;
    };
    // The helpers return closures that copy their numbers, because the table keeps the closures
    // and calls them long after the helper has returned.
    auto at = [](float x, float y) {
        return [x, y](Node* n) {
            EXPECT_FLOAT_EQ(n->getPositionX(), x);
            EXPECT_FLOAT_EQ(n->getPositionY(), y);
        };
    };
    auto scaled = [](float sx, float sy) {
        return [sx, sy](Node* n) {
            EXPECT_FLOAT_EQ(n->getScaleX(), sx);
            EXPECT_FLOAT_EQ(n->getScaleY(), sy);
        };
    };
    auto opacity = [](int o) { return [o](Node* n) { EXPECT_EQ(n->getOpacity(), o); }; };
    const Case cases[] = {
        {"buttonTrembleActionForever(false)", [](Node* n) { CommonUseAction::buttonTrembleActionForever(n, false); },
         66, scaled(1, 1)},
        {"buttonTrembleActionForever(false, 2)",
         [](Node* n) { CommonUseAction::buttonTrembleActionForever(n, false, 2.0f); }, 66, scaled(2, 2)},
        {"windowTrembleActionForever(false)", [](Node* n) { CommonUseAction::windowTrembleActionForever(n, false); },
         21, scaled(1, 1)},
        {"showWindowRadeAction", [](Node* n) { CommonUseAction::showWindowRadeAction(n); }, 15,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getPositionX(), 100);
             EXPECT_EQ(n->getOpacity(), 255);
         }},
        {"showWindowTopAction", [](Node* n) { CommonUseAction::showWindowTopAction(n); }, 12, at(400, 240)},
        {"showWindowTopTrembleAction", [](Node* n) { CommonUseAction::showWindowTopTrembleAction(n); }, 59,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getPositionX(), 400);
             // The height gets a tolerance of 0.001, as it has moved through other values, such as
             // 195 on frame 20, and rounding may remain.
             EXPECT_NEAR(n->getPositionY(), 240, 1e-3);
             EXPECT_FLOAT_EQ(n->getRotation(), 0);
         }},
        {"showWindowHuiTan", [](Node* n) { CommonUseAction::showWindowHuiTan(n); }, 22, at(100, 100)},
        {"ShowWindowTopHuiTan", [](Node* n) { CommonUseAction::ShowWindowTopHuiTan(n); }, 30, at(100, 100)},
        {"ShowNodeBottom", [](Node* n) { CommonUseAction::ShowNodeBottom(n); }, 24, at(100, 100)},
        {"TipTishi", [](Node* n) { CommonUseAction::TipTishi(n); }, 189,
         [](Node* n) {
             // On frame 9 the tip is fully shown at x -500; by frame 189 it is back at its own x
             // and faded out.
             EXPECT_FLOAT_EQ(n->getPositionX(), 100);
             EXPECT_EQ(n->getOpacity(), 0);
         }},
        {"UITishi", [](Node* n) { CommonUseAction::UITishi(n); }, 102, opacity(0)},
        {"PropaddAction", [](Node* n) { CommonUseAction::PropaddAction(n); }, 24,
         [](Node* n) {
             // The node has risen to 250 by frame 18 and must be back at its own height six frames
             // later, when it has also faded out.
             EXPECT_FLOAT_EQ(n->getPositionY(), 100);
             EXPECT_EQ(n->getOpacity(), 0);
         }},
        {"downAction", [](Node* n) { CommonUseAction::downAction(n); }, 30, opacity(0)},
        {"Scale", [](Node* n) { CommonUseAction::Scale(n); }, 18, scaled(2, 2)},
        {"buttonVagueAction(false)", [](Node* n) { CommonUseAction::buttonVagueAction(n, false); }, 324, opacity(250)},
        {"Rotateeffect(false)", [](Node* n) { CommonUseAction::Rotateeffect(n, false); }, 300,
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 360); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new node, because an animation leaves its end state behind. The
        // Director is not reset, as the frames are counted from the start of the action.
        Node* n = node();
        c.run(n);
        frames(c.endFrame - 1);
        // One frame early there is still exactly one action, which bounds the length from below;
        // the zero on the next frame bounds it from above. An animation of several steps counts as
        // one action.
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        c.expectEnd(n);
        n->removeFromParent();
    }
}

// No frame is stepped in this test, so each value seen was written by the call itself, before a
// frame could show the node in its old state.
TEST_F(CommonUseActionTest, StartingStatesAreSetAtOnce) {
    Node* tremble = node();
    // 40 is neither 0 nor 255, the values for hidden and fully shown, so a write of either to the
    // opacity would be noticed.
    tremble->setOpacity(40);
    CommonUseAction::windowTrembleActionForever(tremble, false);
    EXPECT_FLOAT_EQ(tremble->getScale(), 0.1f);
    EXPECT_EQ(tremble->getOpacity(), 40); // opacity unchanged

    Node* window = node();
    // An empty function is passed, so the window is animated with nothing to call at the end.
    // Unlike the variant above, this one also hides the window at the start.
    CommonUseAction::windowTrembleAction(window, std::function<void()>());
    EXPECT_FLOAT_EQ(window->getScale(), 0.1f);
    EXPECT_EQ(window->getOpacity(), 0);

    // The first argument starts 800 to the right of its place, 100 + 800 = 900, and the fourth 800
    // to the left, 100 - 800 = -700. The heights stay.
    Node* left = node({100, 100});
    Node* right = node({100, 50});
    CommonUseAction::showWindowRadeAction(left, nullptr, nullptr, right);
    EXPECT_EQ(left->getPosition(), Vec2(900, 100));
    EXPECT_EQ(right->getPosition(), Vec2(-700, 50));
    EXPECT_EQ(left->getOpacity(), 0);
    EXPECT_EQ(right->getOpacity(), 0);

    // The start is a fixed point and not an offset: the node's own x of 100 is replaced by 400,
    // the x on which it also ends.
    Node* top = node();
    CommonUseAction::showWindowTopAction(top);
    EXPECT_EQ(top->getPosition(), Vec2(400, 800));

    Node* hint = node();
    // Hidden beforehand, so the check proves that the call itself shows the node.
    hint->setVisible(false);
    CommonUseAction::UITishi(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getOpacity(), 0);

    Node* scale = node();
    scale->setVisible(false);
    CommonUseAction::Scale(scale);
    EXPECT_TRUE(scale->isVisible());
    EXPECT_EQ(scale->getScale(), 0);

    // Starts 400 below its own place, 100 - 400 = -300, and is back there by frame 24.
    Node* bottom = node();
    CommonUseAction::ShowNodeBottom(bottom);
    EXPECT_EQ(bottom->getPosition(), Vec2(100, -300));

    // ShowWindowScale starts no action and leaves the node where it is.
    Node* still = node();
    CommonUseAction::ShowWindowScale(still);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(still->getPosition(), Vec2(100, 100));
}

// Checks turning points inside the animations, which the end states cannot show. The six nodes
// from pop to tip start together after the first six frames, and the times noted further down
// count from there: frames 6, 9, 12, 18, 20 and 36.
TEST_F(CommonUseActionTest, IntermediateStepsLandOnTheirFrames) {
    Node* tremble = node();
    CommonUseAction::buttonTrembleActionForever(tremble, false, 2.0f);
    frames(6); // the first step, 0.1 s
    // The steps are factors of the given base scale: 2 * 1.2 = 2.4 wide and 2 * 0.8 = 1.6 high.
    EXPECT_FLOAT_EQ(tremble->getScaleX(), 2.4f);
    EXPECT_FLOAT_EQ(tremble->getScaleY(), 1.6f);

    Node* pop = node();
    CommonUseAction::windowTrembleActionForever(pop, false);
    Node* window = node();
    CommonUseAction::windowTrembleAction(window, std::function<void()>());
    Node* swing = node();
    CommonUseAction::showWindowTopTrembleAction(swing);
    Node* rise = node();
    CommonUseAction::PropaddAction(rise);
    Node* grow = node();
    CommonUseAction::Scale(grow);
    Node* tip = node();
    CommonUseAction::TipTishi(tip);

    frames(6); // 0.1 s
    // An overshoot: the node grows past its final scale of 2 and settles on it by frame 18.
    EXPECT_FLOAT_EQ(grow->getScale(), 2.2f);
    frames(3); // 0.15 s
    EXPECT_FLOAT_EQ(window->getScale(), 1.0f);
    EXPECT_EQ(tip->getPosition(), Vec2(-500, 100));
    EXPECT_EQ(tip->getOpacity(), 255);
    frames(3); // 0.2 s
    // Here too the scale passes its final value, 1, and comes back to it by frame 21.
    EXPECT_FLOAT_EQ(pop->getScale(), 1.1f);
    frames(6); // 0.3 s
    EXPECT_EQ(rise->getPosition(), Vec2(100, 250));
    frames(2); // 1/3 s
    // The window has dropped 45 below its resting height of 240 and is tilted; both are undone by
    // frame 59.
    EXPECT_FLOAT_EQ(swing->getPositionY(), 195);
    EXPECT_FLOAT_EQ(swing->getRotation(), 20);
    frames(16); // 0.6 s: the window's fade ends before its scale steps
    EXPECT_EQ(window->getOpacity(), 255);
    EXPECT_EQ(window->getNumberOfRunningActions(), 1u);
}

// Each case starts an animation whose callback is due on callFrame, then looks at the frame
// before, the frame itself and the 200 frames after it.
TEST_F(CommonUseActionTest, CallbacksRunOnTheirOwnersAfterTheirDelays) {
    struct Case {
        const char* name;
        std::function<void(Node*, Owner*)> run;
        uint64_t callFrame;
    };
    const Case cases[] = {
        {"buttonTrembleAction",
         [](Node* n, Owner* o) { CommonUseAction::buttonTrembleAction(n, o, &Owner::done); }, 66},
        {"windowTrembleAction",
         [](Node* n, Owner* o) { CommonUseAction::windowTrembleAction(n, o, &Owner::done); }, 66},
        {"closeWindowTrembleAction",
         [](Node* n, Owner* o) { CommonUseAction::closeWindowTrembleAction(n, o, &Owner::done); }, 30},
        {"closeWindowTopAction",
         [](Node* n, Owner* o) { CommonUseAction::closeWindowTopAction(n, o, [o] { o->done(); }); }, 18},
        {"closeWindowTopAction without a node",
         [](Node*, Owner* o) { CommonUseAction::closeWindowTopAction(nullptr, o, [o] { o->done(); }); }, 18},
        {"closeWindowRadeAction",
         [](Node* n, Owner* o) {
             // The same node may be passed twice and the other places left null. The callback
             // comes on the first frame, so no animation is waited for.
             CommonUseAction::closeWindowRadeAction(n, n, nullptr, nullptr, nullptr, nullptr, o, [o] { o->done(); });
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // done records the Director's total frame count, which must start from zero in each case
        // to be comparable with callFrame. The scene has to be made again after the reset.
        engine::Director::instance().reset();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        Node* n = node();
        Owner* owner = Owner::create();
        scene_->addChild(owner);
        c.run(n, owner);
        // With a callFrame of 1 this steps no frame at all, and the check below then shows that
        // the callback is not run inside the call itself.
        frames(static_cast<int>(c.callFrame) - 1);
        EXPECT_TRUE(owner->calls.empty());
        frames(1);
        // One entry with the exact frame: an early, late or double call would change the vector.
        EXPECT_EQ(owner->calls, std::vector<uint64_t>{c.callFrame});
        frames(200);
        EXPECT_EQ(owner->calls.size(), 1u);
    }
}

TEST_F(CommonUseActionTest, ClosingAnimationsEndWhereTheyShould) {
    Node* shrink = node();
    CommonUseAction::closeWindowTrembleAction(shrink, std::function<void()>());
    Node* up = node();
    Node* runner = node();
    // The runner is separate from the node that moves. The callback test makes the same call
    // without a node and still gets its callback, so the delay hangs on the runner.
    CommonUseAction::closeWindowTopAction(up, runner, std::function<void()>());
    Node* kept = node();
    CommonUseAction::closeWindowRadeAction(kept, nullptr, nullptr, nullptr, nullptr, nullptr, runner, [] {});
    frames(12); // 0.2 s
    // Moved 800 up from its own place, 100 + 800 = 900.
    EXPECT_EQ(up->getPosition(), Vec2(100, 900));
    frames(6); // 0.3 s
    EXPECT_EQ(shrink->getOpacity(), 0);
    // The scale stops at 0.01 and not at 0. The window is invisible from frame 18, while its
    // callback is due only on frame 30.
    EXPECT_FLOAT_EQ(shrink->getScale(), 0.01f);
    EXPECT_EQ(kept->getPosition(), Vec2(100, 100));
    // This closing call leaves the node in place and with no action of its own; it serves to run
    // the callback.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
}

// Two animations run on one node: the first is to call a method of an owner that is removed before
// any frame is stepped, the second calls a lambda bound to no owner. Only the first callback may
// be dropped.
TEST_F(CommonUseActionTest, ACallbackOfAGoneTargetIsDropped) {
    Node* n = node();
    int calls = 0;
    {
        Owner* owner = Owner::create();
        scene_->addChild(owner);
        CommonUseAction::closeWindowTrembleAction(n, owner, &Owner::done);
        CommonUseAction::buttonTrembleAction(n, [&calls] { ++calls; });
        owner->removeFromParent();
    }
    // 100 frames go past both due times, 30 for the closing animation and 66 for the tremble.
    frames(100);
    EXPECT_EQ(calls, 1);
    // The dropped callback must not leave its animation running on the node.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The animations start on the same frame and are sampled on one shared timeline, so each frames
// call steps the distance to the next absolute frame: 31, 36, 48, 186, 192, 300 and 600.
TEST_F(CommonUseActionTest, ForeverAnimationsRepeatUntilStopped) {
    Node* tremble = node();
    CommonUseAction::buttonTrembleActionForever(tremble, true);
    Node* left = node({200, 100});
    Node* right = node({300, 100});
    CommonUseAction::jiantoueffect(left, right);
    Node* boss = node();
    CommonUseAction::bossfudong(boss);
    Node* spin = node();
    CommonUseAction::Rotateeffect(spin, true);
    Node* wobble = node();
    CommonUseAction::windowTrembleActionForever(wobble, true);
    Node* vague = node();
    CommonUseAction::buttonVagueAction(vague, true);

    frames(31); // 0.5167 s: the boss rests from 0.50087 s to 0.60087 s
    // At 1/60 s the rest covers frame 31 (0.5167 s) to frame 36 (0.6 s); frame 30 at 0.5 s lies
    // just before it and frame 37 after it. The last pass steps no frame, so the loop leaves the
    // clock on 36.
    for (int f = 31; f <= 36; ++f) {
        EXPECT_FLOAT_EQ(boss->getPositionY(), 100) << "frame " << f;
        if (f == 36) {
            // Arrows at 0.6 s: 30 out and faded.
            EXPECT_FLOAT_EQ(left->getPositionX(), 170);
            EXPECT_FLOAT_EQ(right->getPositionX(), 330);
            EXPECT_EQ(left->getOpacity(), 0);
            EXPECT_EQ(right->getOpacity(), 0);
        } else {
            frames(1);
        }
    }
    frames(12); // 0.8 s: back in place, fully shown, at once
    EXPECT_FLOAT_EQ(left->getPositionX(), 200);
    EXPECT_FLOAT_EQ(right->getPositionX(), 300);
    EXPECT_EQ(left->getOpacity(), 255);

    // 186 frames are the 66 of one tremble, 1.1 s, and 120 of pause, 2 s.
    frames(186 - 48); // 3.1 s: one tremble round and its pause
    EXPECT_FLOAT_EQ(tremble->getScaleX(), 1.0f);
    frames(6); // the second round's first step
    EXPECT_FLOAT_EQ(tremble->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(tremble->getScaleY(), 0.8f);

    frames(300 - 192); // 5 s
    // The angle adds up and is not wrapped at 360: one full turn every 5 s.
    EXPECT_FLOAT_EQ(spin->getRotation(), 360);
    frames(300); // 10 s
    EXPECT_FLOAT_EQ(spin->getRotation(), 720);

    for (Node* n : {tremble, left, right, boss, spin, wobble, vague}) {
        // After 600 frames a repeating animation must still be a single action; more would mean
        // that its rounds pile up.
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        n->stopAllActions();
    }
    // Stopping leaves the boss wherever its floating had carried it, and a further second must not
    // move it.
    const Vec2 rest = boss->getPosition();
    frames(60);
    EXPECT_EQ(boss->getPosition(), rest);
}

TEST_F(CommonUseActionTest, NullNodesAreSkipped) {
    Node* a = node({100, 100});
    Node* c = node({100, 200});
    Node* e = node({100, 300});
    // The null places lie between the given nodes, so skipping one must not end the work on those
    // after it.
    CommonUseAction::showWindowRadeAction(a, nullptr, c, nullptr, e, nullptr);
    EXPECT_EQ(e->getPosition(), Vec2(-700, 300));
    // A missing left arrow does not keep the right one from moving. The node a is still sliding
    // in, so its two movements must add up and not overwrite each other.
    CommonUseAction::jiantoueffect(nullptr, a);
    CommonUseAction::buttonTrembleAction(nullptr, [] { ADD_FAILURE() << "called"; });
    // The cast supplies an owner type to deduce from, which a bare nullptr does not have.
    CommonUseAction::buttonTrembleAction(nullptr, static_cast<Owner*>(nullptr), &Owner::done);
    CommonUseAction::buttonTrembleActionForever(nullptr, true);
    CommonUseAction::buttonTrembleActionForever(nullptr, true, 2.0f);
    CommonUseAction::windowTrembleAction(nullptr, [] { ADD_FAILURE() << "called"; });
    CommonUseAction::windowTrembleActionForever(nullptr, false);
    CommonUseAction::closeWindowTrembleAction(nullptr, [] { ADD_FAILURE() << "called"; });
    CommonUseAction::closeWindowRadeAction(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, [] {});
    CommonUseAction::closeWindowTopAction(nullptr, nullptr, [] {});
    // These functions share one signature, a single node pointer, and can therefore stand in one
    // list; those with further parameters are called one by one.
    for (auto op : {CommonUseAction::showWindowTopAction, CommonUseAction::showWindowTopTrembleAction,
                    CommonUseAction::showWindowHuiTan, CommonUseAction::ShowWindowTopHuiTan,
                    CommonUseAction::ShowNodeBottom, CommonUseAction::ShowWindowScale, CommonUseAction::TipTishi,
                    CommonUseAction::UITishi, CommonUseAction::PropaddAction, CommonUseAction::downAction,
                    CommonUseAction::Scale, CommonUseAction::jiantouAction, CommonUseAction::bossfudong,
                    CommonUseAction::RadeAction}) {
        op(nullptr);
    }
    CommonUseAction::buttonVagueAction(nullptr, true);
    CommonUseAction::Rotateeffect(nullptr, true);
    frames(15);
    // Back from 900 to 100 in 0.25 s, plus 0.25 / 0.6 of the arrow's 30 to the right.
    EXPECT_FLOAT_EQ(a->getPositionX(), 112.5f);
    EXPECT_EQ(c->getPosition(), Vec2(100, 200));
    EXPECT_EQ(e->getPosition(), Vec2(100, 300));
}

} // namespace
