#pragma once

#include <cstddef>
#include <cstdint>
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
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        Action* action;
        Node* target;
        uint64_t frameAdded;
        bool held = false;
        bool dead = false;
        // In its target's list. Cleared for the whole list when a node stops all
        // its actions, so the calls that stopping makes cannot reach the list.
        bool linked = true;
        // The action runs no callback (Action::movesOnly): its step cannot
        // remove the node, which then needs no hold while it steps.
        bool movesOnly = false;
    };
    // Each target's live entries form a ring in start order; the node holds the
    // first. Apart from the entries: the frame's walk never reads them.
    struct Links {
        uint32_t prev;
        uint32_t next;
    };
    // The entry of a live action run here, or kNone.
    uint32_t slotOf(const Action* action) const;
    void link(uint32_t index, Node* target);
    void unlink(uint32_t index);
    void finish(uint32_t index);
    void releaseFinished();
    void compactIfWorthIt();

    // Every action in start order. A finished entry is only marked; the list is
    // compacted once the marked ones are at least half of it, so that removing
    // n actions one by one costs O(n) and a frame in which nothing ends costs
    // nothing extra. Each action knows its entry, and each node its first one:
    // a call for one node touches only that node's entries, and starting an
    // action allocates nothing but a place in these two lists.
    std::vector<Entry> entries_;
    std::vector<Links> links_;
    size_t deadCount_ = 0;
    uint64_t currentFrame_ = 0;
    int ticking_ = 0;
    // While a node's list is being stopped, entries keep their places.
    int holdingPlaces_ = 0;
    // Finished actions waiting for their release at the end of the call or frame.
    std::vector<Action*> toRelease_;
    bool releasing_ = false;
};

} // namespace engine
