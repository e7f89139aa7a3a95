#include "engine/scene/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        log("Scheduler::scheduleUpdate: null target");
        return;
    }
    if (isUpdateScheduled(target)) return;
    updates_.push_back({target, currentFrame_});
    added(target);
}

void Scheduler::kill(bool& dead, const Node* target) {
    if (dead) return;
    dead = true;
    auto it = live_.find(target);
    if (it != live_.end() && --it->second == 0) live_.erase(it);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!hasEntries(target)) return;
    for (auto& u : updates_) {
        if (u.target == target) kill(u.dead, target);
    }
    compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return hasEntries(target) && std::any_of(updates_.begin(), updates_.end(), [&](const UpdateEntry& u) {
        return !u.dead && u.target == target;
    });
}

void Scheduler::schedule(TimerCallback fn, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    auto live = hasEntries(target) ? std::find_if(timers_.begin(), timers_.end(), [&](const TimerEntry& t) {
        return !t.dead && t.target == target && t.key == key;
    }) : timers_.end();
    if (live != timers_.end()) {
        live->fn = std::move(fn);
        live->interval = std::max(0.0f, interval);
        live->repeat = repeat;
        live->delay = std::max(0.0f, delay);
        return;
    }
    TimerEntry entry{target, key, std::move(fn), std::max(0.0f, interval), repeat, std::max(0.0f, delay),
                     currentFrame_};
    timers_.push_back(std::move(entry));
    added(target);
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& t : timers_) {
        if (t.target == target && t.key == key) kill(t.dead, target);
    }
    compact();
}

void Scheduler::unscheduleAllFor(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& t : timers_) {
        if (t.target == target) kill(t.dead, target);
    }
    for (auto& u : updates_) {
        if (u.target == target) kill(u.dead, target);
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t.dead = true;
    for (auto& u : updates_) u.dead = true;
    live_.clear();
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return hasEntries(target) && std::any_of(timers_.begin(), timers_.end(), [&](const TimerEntry& t) {
        return !t.dead && t.target == target && t.key == key;
    });
}

void Scheduler::pauseTarget(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& t : timers_) {
        if (t.target == target && !t.dead) t.held = true;
    }
    for (auto& u : updates_) {
        if (u.target == target && !u.dead) u.held = true;
    }
}

void Scheduler::resumeTarget(const Node* target) {
    if (!hasEntries(target)) return;
    for (auto& t : timers_) {
        if (t.target == target) t.held = false;
    }
    for (auto& u : updates_) {
        if (u.target == target) u.held = false;
    }
}

std::string Scheduler::uniqueKey() { return "__timer" + std::to_string(++keyCounter_); }

bool Scheduler::canRun(Node* target, bool held, bool dead, uint64_t frameAdded, uint64_t frame) const {
    if (dead || held || frameAdded >= frame) return false;
    return target == nullptr || target->isRunning();
}

void Scheduler::update(double dt) {
    const uint64_t frame = currentFrame_;
    ++ticking_;

    // Entries appended during the walk carry this frame's number and are skipped.
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry u = updates_[i];
        if (!canRun(u.target, u.held, u.dead, u.frameAdded, frame)) continue;
        RefPtr<Node> guard(u.target);
        u.target->update(static_cast<float>(dt));
    }

    for (size_t i = 0; i < timers_.size(); ++i) {
        {
            TimerEntry& t = timers_[i];
            if (!canRun(t.target, t.held, t.dead, t.frameAdded, frame)) continue;
            t.elapsed += dt;
            bool useDelay = t.fired == 0 && t.delay > 0;
            double wait = useDelay ? t.delay : t.interval;
            if (t.elapsed < wait - kEpsilon) continue;
        }
        // The callback may add timers (reallocating the vector), so copy what it needs.
        TimerEntry& t = timers_[i];
        bool useDelay = t.fired == 0 && t.delay > 0;
        double wait = useDelay ? t.delay : t.interval;
        float passed = static_cast<float>(t.elapsed);
        t.elapsed = std::max(0.0, t.elapsed - wait);
        // A timer cannot catch up within one frame: at most one call per frame.
        if (t.elapsed >= t.interval - kEpsilon) t.elapsed = 0;
        ++t.fired;
        // Decide before the call, so a callback that re-arms its own key is kept.
        if (t.repeat != kRepeatForever && t.fired > t.repeat) kill(t.dead, t.target);
        TimerCallback fn = t.fn;
        RefPtr<Node> guard(t.target);
        fn(passed);
    }

    --ticking_;
    compact();
}

void Scheduler::compact() {
    if (ticking_ > 0) return;
    std::erase_if(updates_, [](const UpdateEntry& u) { return u.dead; });
    std::erase_if(timers_, [](const TimerEntry& t) { return t.dead; });
}

} // namespace engine
