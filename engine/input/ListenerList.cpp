#include "engine/input/ListenerList.h"

#include "engine/core/Log.h"
#include "engine/input/NodeListener.h"

#include <algorithm>

namespace engine {

ListenerList::~ListenerList() {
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
    listener->retain();
    listener->node_ = node;
    listener->removed_ = false;
    listeners_.push_back(listener);
    ++perNode_[node];
    return true;
}

void ListenerList::markRemoved(NodeListener* listener) {
    if (listener->removed_) return;
    listener->removed_ = true;
    auto it = perNode_.find(listener->node_);
    if (it != perNode_.end() && --it->second == 0) perNode_.erase(it);
}

void ListenerList::remove(NodeListener* listener) {
    // A listener of another list, or one already gone, has no node here to count.
    if (!listener || listener->removed_ || !hasFor(listener->node_)) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) return;
    markRemoved(listener);
    compact();
}

void ListenerList::removeFor(const Node* node) {
    auto it = perNode_.find(node);
    if (it == perNode_.end()) return;
    size_t left = it->second;
    for (NodeListener* l : listeners_) {
        if (left == 0) break;
        if (l->node_ == node && !l->removed_) {
            markRemoved(l);
            --left;
        }
    }
    compact();
}

void ListenerList::removeAll() {
    for (NodeListener* l : listeners_) markRemoved(l);
    compact();
}

void ListenerList::endWalk() {
    --walking_;
    compact();
}

void ListenerList::compact() {
    if (walking_ > 0) return;
    std::vector<NodeListener*> dead;
    std::erase_if(listeners_, [&](NodeListener* l) {
        if (!l->removed_) return false;
        dead.push_back(l);
        return true;
    });
    for (NodeListener* l : dead) {
        l->node_ = nullptr;
        l->release();
    }
}

} // namespace engine
