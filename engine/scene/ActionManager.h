#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, in the order they were started. Same rules
// as the scheduler: actions started during a frame first step on the next one,
// pause is a per-node snapshot, and only nodes in the running scene advance.
class ActionManager {
public:
    // Retains the action and starts it on the target at once.
    void addAction(Action* action, Node* target, bool paused = false);
    void removeAction(Action* action);
    void removeAllFor(const Node* target);
    void removeByTag(int tag, const Node* target);
    void removeAll();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t runningActionsFor(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    void update(double dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        uint64_t frameAdded;
        bool held = false;
        bool dead = false;
    };
    void finish(Entry& e);
    bool hasEntries(const Node* target) const { return perTarget_.count(target) != 0; }
    void prefetchAhead(size_t i) const;
    void compact();

    std::vector<Entry> entries_;
    // Live entries per target and the live actions, so that calls for a node
    // without actions (most nodes, when a scene is torn down) skip the list.
    std::unordered_map<const Node*, size_t> perTarget_;
    std::unordered_set<const Action*> live_;
    uint64_t currentFrame_ = 0;
    int ticking_ = 0;
    std::vector<Action*> toRelease_;
};

} // namespace engine
