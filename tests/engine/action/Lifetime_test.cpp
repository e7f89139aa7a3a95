// Actions that remove their node or stop themselves in the middle of a step.
// Whatever encloses them must return at once without touching the node or
// the later children again (ASan watches the node being freed).

#include "tests/engine/action/ActionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

// Builds an action around `trigger`; `mark` must never run once trigger has.
using Builder = std::function<Action*(FiniteTimeAction* trigger, FiniteTimeAction* mark)>;

// The name serves the failure messages. build is called anew for each run, since trigger and mark
// write to that run's own counters.
struct Shape {
    const char* name;
    Builder build;
};

// Mark follows trigger in a sequence or comes after it among the children of a Spawn, so a
// container that carries on after trigger is caught by mark running. The repeating shapes would
// also run trigger a second time.
const Shape kShapes[] = {
    {"Sequence", [](auto* t, auto* m) { return Sequence::create(t, m, MoveBy::create(0.1f, {10, 0})); }},
    {"Sequence after a wait", [](auto* t, auto* m) { return Sequence::create(DelayTime::create(0.05f), t, m); }},
    {"nested Sequence",
     [](auto* t, auto* m) { return Sequence::create(Sequence::create(DelayTime::create(0.05f), t), m); }},
    {"Spawn", [](auto* t, auto* m) { return Spawn::create(Sequence::create(t), MoveBy::create(0.2f, {5, 5}), m); }},
    {"Repeat", [](auto* t, auto* m) { return Repeat::create(Sequence::create(t, m), 3); }},
    {"Repeat of Spawn",
     [](auto* t, auto* m) {
         // Equal waits make trigger and mark due in the same step, so the Spawn has to stop
         // between its children and the Repeat must not begin its second pass.
         return Repeat::create(
             Spawn::create(Sequence::create(DelayTime::create(0.05f), t), Sequence::create(DelayTime::create(0.05f), m)), 2);
     }},
    {"RepeatForever", [](auto* t, auto* m) { return RepeatForever::create(Sequence::create(t, m)); }},
    {"Speed", [](auto* t, auto* m) { return Speed::create(Sequence::create(DelayTime::create(0.05f), t, m), 2); }},
    {"Speed of RepeatForever",
     [](auto* t, auto* m) { return Speed::create(RepeatForever::create(Sequence::create(t, m)), 0.5f); }},
    {"eased Sequence",
     [](auto* t, auto* m) {
         return EaseSineInOut::create(Sequence::create(DelayTime::create(0.05f), t, m, MoveBy::create(0.1f, {1, 0})));
     }},
    {"eased Spawn",
     [](auto* t, auto* m) {
         // Trigger is due at progress 0.5, which EaseIn with rate 2 reaches at t = 0.707, about
         // 0.07 s in and well within the frames the tests run.
         return EaseIn::create(Spawn::create(Sequence::create(DelayTime::create(0.05f), t),
                                             Sequence::create(DelayTime::create(0.05f), m), DelayTime::create(0.1f)),
                               2);
     }},
    {"eased Repeat",
     [](auto* t, auto* m) { return EaseOut::create(Repeat::create(Sequence::create(DelayTime::create(0.05f), t, m), 2), 2); }},
    {"after an easing", [](auto* t, auto* m) { return Sequence::create(EaseBackOut::create(MoveBy::create(0.05f, {3, 0})), t, m); }},
};

class LifetimeTest : public actiontest::ActionTest {
protected:
    // What one run of a shape leaves behind. The node is held weakly so that a test can see it
    // freed, and action is a plain pointer that keeps nothing alive. The callbacks write here
    // through a reference, so a Run has to outlive its action.
    struct Run {
        WeakRef<Node> node;
        Action* action = nullptr;
        int triggered = 0;
        int marked = 0;
    };

    // Starts the shape on a fresh node whose only owner is the scene.
    void start(Run& run, const Shape& shape, const std::function<void(Run&)>& onTrigger) {
        Node* n = Node::create();
        scene_->addChild(n);
        run.node = n;
        FiniteTimeAction* trigger = CallFunc::create([&run, onTrigger] {
            ++run.triggered;
            onTrigger(run);
        });
        FiniteTimeAction* mark = CallFunc::create([&run] { ++run.marked; });
        // runAction does not step the action yet, so run.action is set before trigger can fire and
        // the stopping callbacks can use it.
        run.action = n->runAction(shape.build(trigger, mark));
        // Nothing but the scene and the action manager hold either from here on.
        frames(1);
    }
};

TEST_F(LifetimeTest, RemovingTheNodeWithCleanupEndsTheWholeAction) {
    for (const Shape& shape : kShapes) {
        Run run;
        start(run, shape, [](Run& r) { r.node->removeFromParentAndCleanup(true); });
        frames(20);
        // Zero would mean the shape never reached trigger, two that a repeat went on after it.
        EXPECT_EQ(run.triggered, 1) << shape.name;
        EXPECT_EQ(run.marked, 0) << shape.name;
        EXPECT_TRUE(run.node.expired()) << shape.name;
    }
}

TEST_F(LifetimeTest, RemoveSelfEndsTheWholeAction) {
    for (const Shape& shape : kShapes) {
        Node* n = Node::create();
        scene_->addChild(n);
        WeakRef<Node> weak(n);
        int marked = 0;
        // RemoveSelf stands in for the trigger, so there is no trigger count; the freed node shows
        // that it ran.
        n->runAction(shape.build(RemoveSelf::create(), CallFunc::create([&] { ++marked; })));
        frames(20);
        EXPECT_EQ(marked, 0) << shape.name;
        EXPECT_TRUE(weak.expired()) << shape.name;
    }
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // the fixture's node
}

TEST_F(LifetimeTest, StoppingFromInsideEndsTheWholeAction) {
    // Stops the same action in three ways: with all others on the node, by pointer, and by a tag
    // set just before the lookup.
    const std::function<void(Run&)> stops[] = {
        [](Run& r) { r.node->stopAllActions(); },
        [](Run& r) { r.node->stopAction(r.action); },
        [](Run& r) {
            r.action->setTag(5);
            r.node->stopActionByTag(5);
        },
    };
    for (const auto& stop : stops) {
        for (const Shape& shape : kShapes) {
            Run run;
            start(run, shape, stop);
            frames(20);
            EXPECT_EQ(run.triggered, 1) << shape.name;
            EXPECT_EQ(run.marked, 0) << shape.name;
            ASSERT_FALSE(run.node.expired()) << shape.name;
            EXPECT_EQ(run.node->getNumberOfRunningActions(), 0u) << shape.name;
            run.node->removeFromParent();
        }
    }
}

TEST_F(LifetimeTest, StoppingAndRunningAgainStartsAFreshRunNextFrame) {
    for (const Shape& shape : kShapes) {
        Run run;
        start(run, shape, [](Run& r) {
            // Stopping may drop the last reference to the action, so it is held here until
            // runAction has taken it again.
            RefPtr<Action> keep(r.action);
            r.node->stopAction(r.action);
            r.node->runAction(r.action);
        });
        frames(30);
        // Each fresh run reaches trigger and restarts in turn, so the count varies with the shape
        // and only a lower bound is checked. No run gets past trigger to mark, and the latest
        // restart is still running.
        EXPECT_GE(run.triggered, 2) << shape.name;
        EXPECT_EQ(run.marked, 0) << shape.name;
        ASSERT_FALSE(run.node.expired()) << shape.name;
        EXPECT_EQ(run.node->getNumberOfRunningActions(), 1u) << shape.name;
        // The action would go on restarting itself and writing to run, so it is stopped before run
        // goes out of scope.
        run.node->stopAllActions();
        run.node->removeFromParent();
    }
}

TEST_F(LifetimeTest, RemovingTheParentFromAChildsActionFreesTheSubtree) {
    Node* group = Node::create();
    scene_->addChild(group);
    Node* child = Node::create();
    group->addChild(child);
    WeakRef<Node> weakChild(child);
    WeakRef<Node> weakGroup(group);
    int marked = 0;
    child->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([group] { group->removeFromParent(); }),
                                      CallFunc::create([&] { ++marked; })));
    // Gives the group an unfinished action of its own, so that removing it has to end this one as
    // well as the child's sequence.
    group->runAction(MoveBy::create(1, {10, 0}));
    frames(10);
    EXPECT_EQ(marked, 0);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(weakGroup.expired());
}

} // namespace
