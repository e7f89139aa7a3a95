#include "engine/scene/ActionManager.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

uint32_t ActionManager::slotOf(const Action* action) const {
    const uint32_t slot = action->slot_;
    if (slot >= entries_.size() || entries_[slot].action != action || entries_[slot].dead) return kNone;
    return slot;
}

void ActionManager::link(uint32_t index, Node* target) {
    const uint32_t first = target->firstAction_;
    if (first == kNone) {
        target->firstAction_ = index;
        links_[index] = {index, index};
        return;
    }
    const uint32_t last = links_[first].prev;
    links_[index] = {last, first};
    links_[last].next = index;
    links_[first].prev = index;
}

void ActionManager::unlink(uint32_t index) {
    Entry& e = entries_[index];
    if (!e.linked) return;
    e.linked = false;
    const Links l = links_[index];
    Node* target = e.target;
    if (l.next == index) {
        target->firstAction_ = kNone;
        return;
    }
    links_[l.prev].next = l.next;
    links_[l.next].prev = l.prev;
    if (target->firstAction_ == index) target->firstAction_ = l.next;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    // One action object drives one node at a time.
    if (slotOf(action) != kNone) {
        log("ActionManager::addAction: action is already running");
        return;
    }
    target->markAttached(Node::kActions);
    const auto index = static_cast<uint32_t>(entries_.size());
    action->retain();
    entries_.push_back({action, target, currentFrame_, paused, false, true, action->movesOnly()});
    links_.push_back({});
    link(index, target);
    action->slot_ = index;
    action->startWithTarget(target);
}

void ActionManager::finish(uint32_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    e.dead = true;
    ++deadCount_;
    Action* action = e.action;
    unlink(index);
    action->slot_ = Action::kNoSlot;
    toRelease_.push_back(action);
    // Last: stop() may start or remove actions, which can move the list.
    action->stop();
}

void ActionManager::releaseFinished() {
    if (ticking_ > 0 || releasing_) return;
    // A release may free objects whose destructors remove more actions; those
    // join the list and are released by this same loop.
    releasing_ = true;
    for (size_t i = 0; i < toRelease_.size(); ++i) toRelease_[i]->release();
    toRelease_.clear();
    releasing_ = false;
    compactIfWorthIt();
}

void ActionManager::compactIfWorthIt() {
    if (ticking_ > 0 || holdingPlaces_ > 0 || deadCount_ == 0 || deadCount_ * 2 < entries_.size()) return;
    // New places first, kept in the actions; then the rings and the nodes'
    // first entries are renumbered through them, and the dead are dropped.
    uint32_t next = 0;
    for (const Entry& e : entries_) {
        if (!e.dead) e.action->slot_ = next++;
    }
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.dead) continue;
        Links& l = links_[i];
        l = {entries_[l.prev].action->slot_, entries_[l.next].action->slot_};
        if (e.target->firstAction_ == i) e.target->firstAction_ = e.action->slot_;
    }
    uint32_t to = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) continue;
        entries_[to] = entries_[i];
        links_[to] = links_[i];
        ++to;
    }
    entries_.resize(to);
    links_.resize(to);
    deadCount_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const uint32_t slot = slotOf(action);
    if (slot == kNone) return;
    finish(slot);
    releaseFinished();
}

void ActionManager::removeAllFor(const Node* target) {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return;
    // Taken off the node first: actions the stops start stay, and the node may
    // die during a stop, so nothing below reads it again. The ring keeps its
    // links while no entry of it is linked, and its entries keep their places.
    const_cast<Node*>(target)->firstAction_ = kNone;
    uint32_t i = first;
    do {
        entries_[i].linked = false;
        i = links_[i].next;
    } while (i != first);
    ++holdingPlaces_;
    i = first;
    do {
        const uint32_t next = links_[i].next;
        finish(i);
        i = next;
    } while (i != first);
    --holdingPlaces_;
    releaseFinished();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return;
    uint32_t i = first;
    do {
        if (entries_[i].action->getTag() == tag) {
            finish(i);
            break;
        }
        i = links_[i].next;
    } while (i != first);
    releaseFinished();
}

void ActionManager::removeAll() {
    // Places held: a stop that removes another action must not renumber the
    // entries this loop has yet to reach.
    ++holdingPlaces_;
    for (uint32_t i = 0; i < entries_.size(); ++i) finish(i);
    --holdingPlaces_;
    releaseFinished();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return nullptr;
    uint32_t i = first;
    do {
        if (entries_[i].action->getTag() == tag) return entries_[i].action;
        i = links_[i].next;
    } while (i != first);
    return nullptr;
}

size_t ActionManager::runningActionsFor(const Node* target) const {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return 0;
    size_t count = 0;
    uint32_t i = first;
    do {
        ++count;
        i = links_[i].next;
    } while (i != first);
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return;
    uint32_t i = first;
    do {
        entries_[i].held = true;
        i = links_[i].next;
    } while (i != first);
}

void ActionManager::resumeTarget(const Node* target) {
    const uint32_t first = target->firstAction_;
    if (first == kNone) return;
    uint32_t i = first;
    do {
        entries_[i].held = false;
        i = links_[i].next;
    } while (i != first);
}

void ActionManager::update(double dt) {
    const uint64_t frame = currentFrame_;
    ++ticking_;
    // Entries appended during the walk carry this frame's number and would be
    // skipped, so the walk ends where the list ended; nothing is compacted
    // while it runs, so the indices hold.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (e.dead || e.held || e.frameAdded >= frame) continue;
        Node* target = e.target;
        Action* action = e.action;
        if (!target->isRunning()) continue;
        // An action removed during the walk is released after it, so it may be
        // read after its step; done first, as most steps leave it running.
        if (e.movesOnly) {
            action->step(dt);
            if (action->isDone() && !entries_[i].dead) finish(static_cast<uint32_t>(i));
            continue;
        }
        // Any other action may remove its own node while it steps.
        RefPtr<Node> keepTarget(target);
        action->step(dt);
        if (action->isDone() && !entries_[i].dead) finish(static_cast<uint32_t>(i));
    }
    --ticking_;
    releaseFinished();
}

} // namespace engine
