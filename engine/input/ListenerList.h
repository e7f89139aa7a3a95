#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class NodeListener;

// The listeners of one dispatcher, in the order they were added, each retained
// while it is here. Removal during a walk only marks the listener; it is let go
// when the outermost walk ends. Each listener knows its place in the list and
// each node its listeners, so removing one, or all of a node's, costs only
// what it removes: tearing down a scene stays linear in its nodes.
class ListenerList {
public:
    // owner names the dispatcher in log lines.
    explicit ListenerList(const char* owner) : owner_(owner) {}
    ~ListenerList();
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // False (with a log line) for null arguments or a listener that already has a node.
    bool add(NodeListener* listener, Node* node);
    void remove(NodeListener* listener);
    void removeFor(const Node* node);
    void removeAll();
    bool hasFor(const Node* node) const { return perNode_.count(node) != 0; }

    // Calls fn for each listener in the order added. Those removed during the
    // current walk are still passed, marked, until the walk ends.
    template <class Fn>
    void forEach(Fn fn) const {
        for (NodeListener* l : listeners_) {
            if (l) fn(l);
        }
    }
    void beginWalk() { ++walking_; }
    void endWalk();

private:
    void markRemoved(NodeListener* listener);
    // Outside a walk: lets the removed listeners go, then compacts.
    void settle();

    const char* owner_;
    // Let-go listeners leave a null behind; the list is compacted once the
    // nulls are at least half of it.
    std::vector<NodeListener*> listeners_;
    size_t holes_ = 0;
    std::unordered_map<const Node*, std::vector<NodeListener*>> perNode_;
    std::vector<NodeListener*> removed_;
    int walking_ = 0;
    bool settling_ = false;
};

} // namespace engine
