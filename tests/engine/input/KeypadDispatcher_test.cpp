/*
 * Sends keys through the director's keypad dispatcher and compares the trace its listeners write
 * with the expected calls. Keys reach listeners in the order these were added, whatever the
 * drawing order or visibility, as long as their node is in the running scene. The other tests
 * change listeners or nodes while a key is being delivered, or let nodes die with listeners still
 * attached.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using engine::KeyCode;
using engine::KeypadListener;
using engine::Node;
using scenetest::DirectorTest;
using scenetest::Trace;
using scenetest::TraceNode;

namespace {

// Any key but Back reads as menu; the tests send only these two.
std::string name(KeyCode k) { return k == KeyCode::Back ? "back" : "menu"; }

class KeypadTest : public DirectorTest {
protected:
    static engine::KeypadDispatcher& keys() { return director().getKeypadDispatcher(); }
    // The handlers copy label, because they run after the caller's string is gone.
    KeypadListener* listen(Node* node, const std::string& label) {
        auto* l = KeypadListener::create();
        l->onKeyPressed = [this, label](KeyCode k) { trace.push_back(label + ".press." + name(k)); };
        l->onKeyReleased = [this, label](KeyCode k) { trace.push_back(label + ".release." + name(k)); };
        keys().addListener(l, node);
        return l;
    }
    Node* add() {
        Node* n = Node::create();
        scene_->addChild(n);
        return n;
    }
    Trace trace;
};

TEST_F(KeypadTest, PressAndReleaseReachRunningNodesInTheOrderAdded) {
    Node* a = add();
    Node* b = add();
    // b is registered first and so hears first, although a entered the scene before it.
    listen(b, "b");
    listen(a, "a");
    keys().dispatch(KeyCode::Back, true);
    keys().dispatch(KeyCode::Back, false);
    keys().tap(KeyCode::Menu);
    EXPECT_EQ(trace, (Trace{"b.press.back", "a.press.back", "b.release.back", "a.release.back", "b.press.menu",
                            "a.press.menu", "b.release.menu", "a.release.menu"}));
}

TEST_F(KeypadTest, OnlyNodesInTheRunningSceneHearKeys) {
    Node* loose = Node::create();
    listen(loose, "loose");
    Node* removed = add();
    // Keeps the node alive once the scene has let go of it.
    engine::RefPtr<Node> keep(removed);
    listen(removed, "removed");
    // Without cleanup the listener stays registered and is only mute while its node is outside the
    // scene. Once the node is back, it still comes before hidden, in its old place.
    removed->removeFromParentAndCleanup(false);
    Node* hidden = add();
    hidden->setVisible(false);
    listen(hidden, "hidden");
    keys().tap(KeyCode::Back);
    EXPECT_EQ(trace, (Trace{"hidden.press.back", "hidden.release.back"}));  // hiding does not stop keys
    trace.clear();
    scene_->addChild(removed);
    keys().dispatch(KeyCode::Back, true);
    EXPECT_EQ(trace, (Trace{"removed.press.back", "hidden.press.back"}));
}

TEST_F(KeypadTest, CleanupAndDeathRemoveListeners) {
    Node* a = add();
    listen(a, "a");
    a->removeFromParent();
    EXPECT_FALSE(keys().hasListeners(a));
    {
        // Has no owner but the pool, so the drain below destroys it with its listener still
        // registered.
        Node* loose = Node::create();
        listen(loose, "loose");
    }
    engine::AutoreleasePool::instance().drain();
    Node* b = add();
    auto* lb = listen(b, "b");
    keys().removeListener(lb);
    keys().tap(KeyCode::Menu);
    EXPECT_TRUE(trace.empty());
}

TEST_F(KeypadTest, ListenerRemovedByAnEarlierOneIsNotCalled) {
    Node* a = add();
    Node* b = add();
    // The handler captures this by reference, since b's listener is only created after the handler
    // is set.
    KeypadListener* lb = nullptr;
    auto* la = listen(a, "a");
    la->onKeyPressed = [&](KeyCode) {
        trace.push_back("a");
        keys().removeListener(lb);
    };
    lb = listen(b, "b");
    keys().dispatch(KeyCode::Back, true);
    EXPECT_EQ(trace, (Trace{"a"}));
}

TEST_F(KeypadTest, ListenerAddedDuringDispatchWaitsForTheNextKey) {
    Node* a = add();
    auto* la = listen(a, "a");
    la->onKeyPressed = [&](KeyCode) {
        trace.push_back("a");
        // The size is 1 in the first call alone, so later keys add no further listener.
        if (trace.size() == 1) listen(a, "late");
    };
    keys().dispatch(KeyCode::Back, true);
    EXPECT_EQ(trace, (Trace{"a"}));
    keys().dispatch(KeyCode::Back, true);
    EXPECT_EQ(trace, (Trace{"a", "a", "late.press.back"}));
}

TEST_F(KeypadTest, NodeRemovedByItsOwnHandlerLivesUntilTheHandlerReturns) {
    auto* n = TraceNode::create("n", &trace);
    scene_->addChild(n);
    // Leaves the scene as the only owner. The removal inside the handler would then destroy the
    // node at once if the dispatcher did not hold on to it for the call.
    engine::AutoreleasePool::instance().drain();
    trace.clear();
    auto* l = KeypadListener::create();
    l->onKeyReleased = [&, n](KeyCode) {
        n->removeFromParent();
        trace.push_back("handler goes on");
        n->setTag(3);  // ASan: still alive
    };
    keys().addListener(l, n);
    keys().tap(KeyCode::Back);
    EXPECT_EQ(trace, (Trace{"n.exit", "n.cleanup", "handler goes on", "n.dtor"}));
}

TEST_F(KeypadTest, MissingHandlersAndBadListeners) {
    engine::LogCapture log;
    Node* a = add();
    auto* l = KeypadListener::create();
    l->onKeyReleased = [&](KeyCode k) { trace.push_back("released " + name(k)); };
    keys().addListener(l, a);
    keys().tap(KeyCode::Menu);  // no press handler: fine
    EXPECT_EQ(trace, (Trace{"released menu"}));
    // Three refusals with a log line each: a listener that already has a node, a null listener and
    // a null node. The first must leave l on a.
    keys().addListener(l, add());
    keys().addListener(nullptr, a);
    keys().addListener(KeypadListener::create(), nullptr);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(l->getNode(), a);
}

} // namespace
