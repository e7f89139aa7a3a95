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
    if (!live_.insert(action).second) {
        log("ActionManager::addAction: action is already running");
        return;
    }
    ++perTarget_[target];
    action->retain();
    entries_.push_back({action, target, currentFrame_, paused});
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    live_.erase(e.action);
    auto it = perTarget_.find(e.target);
    if (it != perTarget_.end() && --it->second == 0) perTarget_.erase(it);
    e.action->stop();
    toRelease_.push_back(e.action);
}

void ActionManager::removeAction(Action* action) {
    if (!live_.count(action)) return;
    for (auto& e : entries_) {
        if (e.action == action) finish(e);
    }
    compact();
}

void ActionManager::removeAllFor(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& e : entries_) {
        if (e.target == target) finish(e);
    }
    compact();
}

void ActionManager::removeByTag(int tag, const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& e : entries_) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            finish(e);
            break;
        }
    }
    compact();
}

void ActionManager::removeAll() {
    for (auto& e : entries_) finish(e);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!hasEntries(target)) return nullptr;
    for (auto& e : entries_) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

size_t ActionManager::runningActionsFor(const Node* target) const {
    auto it = perTarget_.find(target);
    return it == perTarget_.end() ? 0 : it->second;
}

void ActionManager::pauseTarget(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& e : entries_) {
        if (e.target == target && !e.dead) e.held = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& e : entries_) {
        if (e.target == target) e.held = false;
    }
}

// Thousands of actions on as many nodes do not fit the cache, and each step
// follows a chain of pointers (repeat, sequence, easing, move, node). Fetch the
// chains of the entries ahead in stages, one level deeper per stage, so every
// level read here was already asked for a few entries earlier.
void ActionManager::prefetchAhead(size_t i) const {
    constexpr size_t kStage = 4;
    constexpr int kLevels = 4;
    const size_t n = entries_.size();
    for (int level = 0; level < kLevels; ++level) {
        const size_t j = i + kStage * static_cast<size_t>(kLevels - level);
        if (j >= n) continue;
        const Entry& e = entries_[j];
        if (e.dead) continue;
        if (level == 0) {
            __builtin_prefetch(e.target);
            __builtin_prefetch(reinterpret_cast<const char*>(e.target) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(e.target) + 128);
        }
        const Action* a = e.action;
        for (int k = 0; k < level && a; ++k) a = a->runningChild();
        if (a) {
            __builtin_prefetch(a);
            __builtin_prefetch(reinterpret_cast<const char*>(a) + 64);
        }
    }
}

void ActionManager::update(double dt) {
    const uint64_t frame = currentFrame_;
    ++ticking_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        prefetchAhead(i);
        Entry e = entries_[i];
        if (e.dead || e.held || e.frameAdded >= frame || !e.target->isRunning()) continue;
        // The action may remove its own node, or stop itself, while it steps.
        RefPtr<Node> keepTarget(e.target);
        RefPtr<Action> keepAction(e.action);
        e.action->step(dt);
        Entry& live = entries_[i];
        if (!live.dead && live.action->isDone()) finish(live);
    }
    --ticking_;
    compact();
}

void ActionManager::compact() {
    if (ticking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    std::vector<Action*> release;
    release.swap(toRelease_);
    for (Action* a : release) a->release();
}

} // namespace engine
