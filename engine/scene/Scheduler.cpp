/*
 * Runs per-node updates and keyed timers, once per tick. Entries sit in two flat lists in
 * scheduling order, and live_ maps a target to the indices of its live ones. Removal marks an
 * entry dead and forgets its index; settle, once no tick is running, frees retired callbacks and
 * compacts the lists, which rewrites the indices. The frame number has to advance through
 * beginFrame between ticks, because update skips entries whose number is not below the current
 * one.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Null when the target has nothing live. The pointer leads into live_ and dies when dropIfEmpty
// erases the target.
Scheduler::TargetEntries* Scheduler::entriesFor(const Node* target) {
    auto it = live_.find(target);
    return it == live_.end() ? nullptr : &it->second;
}

const Scheduler::TargetEntries* Scheduler::entriesFor(const Node* target) const {
    auto it = live_.find(target);
    return it == live_.end() ? nullptr : &it->second;
}

// Dead timers are no longer in the target's index list, so a key whose timer ended earlier in this
// tick counts as free.
size_t Scheduler::findTimer(const TargetEntries& entries, const std::string& key) const {
    for (size_t index : entries.timers) {
        if (timers_[index].key == key) return index;
    }
    return kNone;
}

void Scheduler::dropIfEmpty(const Node* target) {
    auto it = live_.find(target);
    if (it != live_.end() && it->second.update == kNone && it->second.timers.empty()) live_.erase(it);
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        log("Scheduler::scheduleUpdate: null target");
        return;
    }
    // Node cleanup skips the lists a node was never marked for, so without this mark its entries
    // would outlive it.
    target->markAttached(Node::kTimers);
    TargetEntries& entries = live_[target];
    if (entries.update != kNone) return;
    entries.update = updates_.size();
    updates_.push_back({target, currentFrame_});
}

void Scheduler::killUpdate(size_t index) {
    UpdateEntry& u = updates_[index];
    if (u.dead) return;
    u.dead = true;
    ++deadUpdates_;
    // The index is reset first because dropIfEmpty tests for kNone.
    if (TargetEntries* entries = entriesFor(u.target)) entries->update = kNone;
    dropIfEmpty(u.target);
}

void Scheduler::killTimer(size_t index) {
    TimerEntry& t = timers_[index];
    if (t.dead) return;
    t.dead = true;
    ++deadTimers_;
    // The callback is handed over, not destroyed: it may be the one calling this.
    retired_.push_back(std::move(t.fn));
    const Node* target = t.target;
    if (TargetEntries* entries = entriesFor(target)) std::erase(entries->timers, index);
    dropIfEmpty(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    TargetEntries* entries = entriesFor(target);
    if (!entries || entries->update == kNone) return;
    killUpdate(entries->update);
    settle();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const TargetEntries* entries = entriesFor(target);
    return entries && entries->update != kNone;
}

void Scheduler::schedule(TimerCallback fn, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (target) target->markAttached(Node::kTimers);
    TargetEntries& entries = live_[target];
    const size_t live = findTimer(entries, key);
    // A live timer is changed in place, so it keeps its index and its turn in the list.
    if (live != kNone) {
        TimerEntry& t = timers_[live];
        // The old callback may be the one running now.
        retired_.push_back(std::move(t.fn));
        t.fn = std::make_unique<TimerCallback>(std::move(fn));
        t.interval = std::max(0.0f, interval);
        t.repeat = repeat;
        t.delay = std::max(0.0f, delay);
        settle();
        return;
    }
    entries.timers.push_back(timers_.size());
    timers_.push_back({target, key, std::make_unique<TimerCallback>(std::move(fn)), std::max(0.0f, interval), repeat,
                       std::max(0.0f, delay), currentFrame_});
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    const TargetEntries* entries = entriesFor(target);
    if (!entries) return;
    const size_t index = findTimer(*entries, key);
    if (index == kNone) return;
    killTimer(index);
    settle();
}

void Scheduler::unscheduleAllFor(const Node* target) {
    auto it = live_.find(target);
    if (it == live_.end()) return;
    // The entries are moved out and the target erased first; otherwise killTimer would erase from
    // the very vector this loop walks.
    TargetEntries entries = std::move(it->second);
    live_.erase(it);
    for (size_t index : entries.timers) killTimer(index);
    if (entries.update != kNone) killUpdate(entries.update);
    settle();
}

void Scheduler::unscheduleAll() {
    for (size_t i = 0; i < timers_.size(); ++i) killTimer(i);
    for (size_t i = 0; i < updates_.size(); ++i) killUpdate(i);
    live_.clear();
    settle();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    const TargetEntries* entries = entriesFor(target);
    return entries && findTimer(*entries, key) != kNone;
}

void Scheduler::pauseTarget(const Node* target) {
    const TargetEntries* entries = entriesFor(target);
    if (!entries) return;
    for (size_t index : entries->timers) timers_[index].held = true;
    if (entries->update != kNone) updates_[entries->update].held = true;
}

void Scheduler::resumeTarget(const Node* target) {
    const TargetEntries* entries = entriesFor(target);
    if (!entries) return;
    for (size_t index : entries->timers) timers_[index].held = false;
    if (entries->update != kNone) updates_[entries->update].held = false;
}

std::string Scheduler::uniqueKey() { return "__timer" + std::to_string(++keyCounter_); }

// An entry added after beginFrame(8) carries 8, so it is skipped in tick 8 and first runs in tick
// 9.
bool Scheduler::canRun(Node* target, bool held, bool dead, uint64_t frameAdded, uint64_t frame) const {
    if (dead || held || frameAdded >= frame) return false;
    return target == nullptr || target->isRunning();
}

void Scheduler::update(double dt) {
    const uint64_t frame = currentFrame_;
    // While this is above zero settle returns at once, which keeps indices and retired callbacks
    // valid. A count, so a nested tick cannot end the outer one's protection.
    ++ticking_;

    // Entries appended during the walk carry this frame's number and are skipped;
    // nothing is compacted while it runs, so the indices hold.
    for (size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& u = updates_[i];
        if (!canRun(u.target, u.held, u.dead, u.frameAdded, frame)) continue;
        RefPtr<Node> guard(u.target);
        // The call goes through the guard, and u is not read afterwards: update may schedule more
        // and reallocate updates_.
        guard->update(static_cast<float>(dt));
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        // The callback may add timers (reallocating the list), so nothing of the
        // entry is used after it.
        TimerEntry& t = timers_[i];
        if (!canRun(t.target, t.held, t.dead, t.frameAdded, frame)) continue;
        t.elapsed += dt;
        const bool useDelay = t.fired == 0 && t.delay > 0;
        const double wait = useDelay ? t.delay : t.interval;
        if (t.elapsed < wait - kEpsilon) continue;
        const float passed = static_cast<float>(t.elapsed);
        // Time beyond the wait carries over: with interval 0.5, elapsed 0.58 fires and leaves
        // 0.08. At 1.3 the remainder 0.8 is another full interval, so it is dropped below.
        t.elapsed = std::max(0.0, t.elapsed - wait);
        // A timer cannot catch up within one frame: at most one call per frame.
        if (t.elapsed >= t.interval - kEpsilon) t.elapsed = 0;
        // With repeat 2 the count reaches 3 on the third call and passes the limit, which gives
        // three calls.
        ++t.fired;
        // killTimer below moves only the owning pointer into retired_, so this address holds until
        // settle.
        TimerCallback* fn = t.fn.get();
        RefPtr<Node> guard(t.target);
        // Decided before the call, so a callback that re-arms its own key is kept.
        if (t.repeat != kRepeatForever && t.fired > t.repeat) killTimer(i);
        (*fn)(passed);
    }

    --ticking_;
    settle();
}

void Scheduler::settle() {
    if (ticking_ > 0 || settling_) return;
    // Freeing a callback may free nodes whose destructors unschedule more; their
    // callbacks join the list and are freed by this same loop.
    settling_ = true;
    for (size_t i = 0; i < retired_.size(); ++i) {
        // Moved to a local before it is freed, since its destructor may append to retired_ and
        // reallocate it.
        std::unique_ptr<TimerCallback> dying = std::move(retired_[i]);
    }
    retired_.clear();
    settling_ = false;
    compactIfWorthIt();
}

void Scheduler::compactIfWorthIt() {
    if (ticking_ > 0) return;
    // Of 10 entries, 4 dead ones stay; the fifth triggers compaction.
    if (deadUpdates_ > 0 && deadUpdates_ * 2 >= updates_.size()) {
        std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
        deadUpdates_ = 0;
        for (size_t i = 0; i < updates_.size(); ++i) live_.at(updates_[i].target).update = i;
    }
    if (deadTimers_ > 0 && deadTimers_ * 2 >= timers_.size()) {
        // Dead timers gave up their callbacks in killTimer, so this erase runs no callback
        // destructor that could call back in here.
        std::erase_if(timers_, [](const TimerEntry& t) { return t.dead; });
        deadTimers_ = 0;
        for (auto& [target, entries] : live_) entries.timers.clear();
        // Order is kept and each surviving entry still has its target in live_, which at() relies
        // on.
        for (size_t i = 0; i < timers_.size(); ++i) live_.at(timers_[i].target).timers.push_back(i);
    }
}

} // namespace engine
