/*
 * Tests the settings of ClippingNode and how it owns its stencil: the stencil is held by reference
 * without being a child, yet enters and leaves the running scene along with the clipping node.
 * frame() advances the engine, which also releases pooled objects and fires scheduled ticks.
 */
#include "engine/render/ClippingNode.h"

#include "engine/core/RefPtr.h"
#include "tests/engine/render/RenderFixture.h"

using engine::ClippingNode;
using engine::Node;

namespace {

class ClippingNodeTest : public RenderTest {};

TEST_F(ClippingNodeTest, DefaultsAndSettings) {
    ClippingNode* c = ClippingNode::create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getClassName(), "ClippingNode");
    EXPECT_EQ(c->getStencil(), nullptr);
    EXPECT_FALSE(c->isInverted());
    EXPECT_FLOAT_EQ(c->getAlphaThreshold(), 1.0f);
    c->setInverted(true);
    c->setAlphaThreshold(0);
    EXPECT_TRUE(c->isInverted());
    EXPECT_FLOAT_EQ(c->getAlphaThreshold(), 0.0f);
}

TEST_F(ClippingNodeTest, StencilIsRetainedAndNoChild) {
    Node* stencil = Node::create();
    stencil->setPosition(100, 200);
    // Held by a RefPtr because frame() would otherwise let the pool free the clipping node as
    // well.
    engine::RefPtr<ClippingNode> c(ClippingNode::create(stencil));
    frame();  // the pool lets go: only the clipping node holds the stencil
    EXPECT_EQ(c->getStencil(), stencil);
    EXPECT_EQ(stencil->referenceCount(), 1);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);

    engine::WeakRef<Node> weak(stencil);
    c->setStencil(Node::create());
    // The clipping node held the last reference, so replacing the stencil destroys the old one.
    EXPECT_TRUE(weak.expired());
}

TEST_F(ClippingNodeTest, StencilEntersAndLeavesWithTheNode) {
    engine::Scene* scene = runScene();
    Node* stencil = Node::create();
    int ticks = 0;
    stencil->schedule([&](float) { ++ticks; }, "tick");
    ClippingNode* c = ClippingNode::create(stencil);
    scene->addChild(c);
    EXPECT_TRUE(stencil->isRunning());
    frame();
    frame();
    EXPECT_EQ(ticks, 2);

    // A stencil set while running enters at once; the old one leaves.
    engine::RefPtr<Node> old(stencil);
    Node* next = Node::create();
    c->setStencil(next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(stencil->isRunning());
    frame();
    EXPECT_EQ(ticks, 2);  // the old stencil no longer ticks

    // Removal would drop the scene's reference to c, and with c its stencil, before next is read.
    engine::RefPtr<ClippingNode> keep(c);
    c->removeFromParent();
    EXPECT_FALSE(next->isRunning());
}

} // namespace
