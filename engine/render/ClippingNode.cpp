/*
 * Keeps a stencil node in step with this node by forwarding the lifecycle calls to it by hand,
 * since it is not in the child list. setStencil() covers a swap made while the node is already
 * running.
 */
#include "engine/render/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* n = new ClippingNode();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->setStencil(stencil);
    n->autorelease();
    return n;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not make it exit and re-enter.
    if (stencil == stencil_.get()) return;
    // The old stencil lives until it has left the stage.
    RefPtr<Node> old = std::move(stencil_);
    stencil_ = stencil;
    if (old && old->isRunning()) old->onExit();
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        // A stencil added after the transition has ended would otherwise miss this call.
        if (transitionDone_) stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

} // namespace engine
