/*
 * Stores listeners in a vector, with slot_ as each one's index and perNode_ as the lookup by node.
 * Removal has two stages: markRemoved flags the listener and takes it out of perNode_ at once,
 * then settle empties its slot and releases it when no walk is on. Until then the listener keeps
 * its node pointer and its slot.
 */
#include "engine/input/ListenerList.h"

#include "engine/core/Log.h"
#include "engine/input/NodeListener.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ListenerList::~ListenerList() {
    // With a walk still counted, settle would return early and release nothing.
    walking_ = 0;
    removeAll();
}

bool ListenerList::add(NodeListener* listener, Node* node) {
    if (!listener || !node) {
        log("%s::addListener: null %s", owner_, listener ? "node" : "listener");
        return false;
    }
    if (listener->node_) {
        log("%s::addListener: listener already belongs to a node", owner_);
        return false;
    }
    node->markAttached(Node::kListeners);
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    listener->slot_ = listeners_.size();
    listeners_.push_back(listener);
    perNode_[node].push_back(listener);
    return true;
}

void ListenerList::markRemoved(NodeListener* listener) {
    if (listener->removed_) return;
    listener->removed_ = true;
    auto it = perNode_.find(listener->node_);
    if (it != perNode_.end()) {
        std::erase(it->second, listener);
        if (it->second.empty()) perNode_.erase(it);
    }
    removed_.push_back(listener);
}

void ListenerList::remove(NodeListener* listener) {
    // A listener of another list, or one already gone, is not at its place here.
    if (!listener || listener->removed_) return;
    if (listener->slot_ >= listeners_.size() || listeners_[listener->slot_] != listener) return;
    markRemoved(listener);
    settle();
}

void ListenerList::removeFor(const Node* node) {
    auto it = perNode_.find(node);
    if (it == perNode_.end()) return;
    // Moved out first, because markRemoved erases from the vector in perNode_ and would otherwise
    // change the one being looped over.
    std::vector<NodeListener*> mine = std::move(it->second);
    perNode_.erase(it);
    for (NodeListener* l : mine) markRemoved(l);
    settle();
}

void ListenerList::removeAll() {
    for (NodeListener* l : listeners_) {
        if (l) markRemoved(l);
    }
    settle();
}

void ListenerList::endWalk() {
    // Walks nest when a handler dispatches again, so only the outermost end brings the count to
    // zero.
    --walking_;
    settle();
}

void ListenerList::settle() {
    if (walking_ > 0 || settling_) return;
    // A release may free nodes whose destructors remove more listeners; those
    // join the list and are let go by this same loop.
    settling_ = true;
    // Goes by index because a release can append to removed_ and move its storage. The nested
    // settle call returns at once on settling_.
    for (size_t i = 0; i < removed_.size(); ++i) {
        NodeListener* l = removed_[i];
        listeners_[l->slot_] = nullptr;
        ++holes_;
        l->node_ = nullptr;
        l->release();
    }
    removed_.clear();
    settling_ = false;
    // With 10 slots, 4 holes are left alone (8 < 10) and 5 trigger compaction. This spreads the
    // cost of renumbering over many removals.
    if (holes_ == 0 || holes_ * 2 < listeners_.size()) return;
    std::erase(listeners_, nullptr);
    holes_ = 0;
    // remove and settle find a listener by slot_, so the indexes must match the shortened list.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->slot_ = i;
}

} // namespace engine
