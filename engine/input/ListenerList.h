#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class NodeListener;

// The listeners of one dispatcher, in the order they were added, each retained
// while it is here. Removal during a walk only marks the listener; the list is
// compacted when the outermost walk ends. A count per node lets removal for a
// node without listeners (almost every node that dies) skip the list.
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

    // Removed listeners stay in it, marked, until the walk ends.
    const std::vector<NodeListener*>& all() const { return listeners_; }
    void beginWalk() { ++walking_; }
    void endWalk();

private:
    void markRemoved(NodeListener* listener);
    void compact();

    const char* owner_;
    std::vector<NodeListener*> listeners_;
    std::unordered_map<const Node*, size_t> perNode_;
    int walking_ = 0;
};

} // namespace engine
