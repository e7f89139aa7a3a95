#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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
    void finish(size_t index);
    void releaseFinished();
    void compactIfWorthIt();

    // Every action in start order. A finished entry is only marked; the list is
    // compacted once the marked ones are at least half of it, so that removing
    // n actions one by one costs O(n) and a frame in which nothing ends costs
    // nothing extra.
    std::vector<Entry> entries_;
    size_t deadCount_ = 0;
    // Where each live action sits in the list, and each target's live actions
    // in start order: a call for one node touches only that node's entries.
    std::unordered_map<const Action*, size_t> index_;
    std::unordered_map<const Node*, std::vector<const Action*>> perTarget_;
    uint64_t currentFrame_ = 0;
    int ticking_ = 0;
    // Finished actions waiting for their release at the end of the call or frame.
    std::vector<Action*> toRelease_;
    bool releasing_ = false;
};

} // namespace engine
