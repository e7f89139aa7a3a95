#include "engine/scene/ActionManager.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    // One action object drives one node at a time.
    if (!index_.try_emplace(action, entries_.size()).second) {
        log("ActionManager::addAction: action is already running");
        return;
    }
    target->markAttached(Node::kActions);
    perTarget_[target].push_back(action);
    action->retain();
    entries_.push_back({action, target, currentFrame_, paused});
    action->startWithTarget(target);
}

void ActionManager::finish(size_t index) {
    Entry& e = entries_[index];
    if (e.dead) return;
    e.dead = true;
    ++deadCount_;
    Action* action = e.action;
    Node* target = e.target;
    index_.erase(action);
    auto it = perTarget_.find(target);
    if (it != perTarget_.end()) {
        std::erase(it->second, action);
        if (it->second.empty()) perTarget_.erase(it);
    }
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
    if (ticking_ > 0 || deadCount_ == 0 || deadCount_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    deadCount_ = 0;
    for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].action] = i;
}

void ActionManager::removeAction(Action* action) {
    auto it = index_.find(action);
    if (it == index_.end()) return;
    finish(it->second);
    releaseFinished();
}

void ActionManager::removeAllFor(const Node* target) {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return;
    // Taken out first: finishing an action edits the target's list.
    std::vector<const Action*> actions = std::move(it->second);
    perTarget_.erase(it);
    for (const Action* a : actions) {
        auto at = index_.find(a);
        if (at != index_.end()) finish(at->second);
    }
    releaseFinished();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return;
    for (const Action* a : it->second) {
        if (a->getTag() == tag) {
            finish(index_.at(a));
            break;
        }
    }
    releaseFinished();
}

void ActionManager::removeAll() {
    for (size_t i = 0; i < entries_.size(); ++i) finish(i);
    releaseFinished();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return nullptr;
    for (const Action* a : it->second) {
        if (a->getTag() == tag) return const_cast<Action*>(a);
    }
    return nullptr;
}

size_t ActionManager::runningActionsFor(const Node* target) const {
    auto it = perTarget_.find(target);
    return it == perTarget_.end() ? 0 : it->second.size();
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return;
    for (const Action* a : it->second) entries_[index_.at(a)].held = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = perTarget_.find(target);
    if (it == perTarget_.end()) return;
    for (const Action* a : it->second) entries_[index_.at(a)].held = false;
}

void ActionManager::update(double dt) {
    const uint64_t frame = currentFrame_;
    ++ticking_;
    // Entries appended during the walk carry this frame's number and are skipped;
    // nothing is compacted while it runs, so the indices hold.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.dead || e.held || e.frameAdded >= frame) continue;
        Node* target = e.target;
        Action* action = e.action;
        if (!target->isRunning()) continue;
        // The action may remove its own node while it steps. The action itself
        // needs no guard: one removed during the walk is released after it.
        RefPtr<Node> keepTarget(target);
        action->step(dt);
        if (!entries_[i].dead && action->isDone()) finish(i);
    }
    --ticking_;
    releaseFinished();
}

} // namespace engine
