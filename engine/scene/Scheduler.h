#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

using TimerCallback = std::function<void(float dt)>;

// Per-node updates and timers. Rules:
// - A wait of d seconds completes on the first frame whose accumulated time
//   (in double) reaches d - 1e-6.
// - What is scheduled during a frame first runs on the next frame; what is
//   unscheduled, paused or removed during a frame does not run later in it.
// - Pause is a snapshot: it holds what the node has scheduled at that moment.
// - Only nodes in the running scene tick; a null target always ticks.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr double kEpsilon = 1e-6;

    // Updates run in the order they were scheduled; a second call is ignored.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // repeat n means n+1 calls; the first call comes after delay when delay > 0,
    // else after interval. A live timer with the same target and key is re-armed
    // with the new values instead of being added twice.
    void schedule(TimerCallback fn, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(TimerCallback fn, Node* target, float interval, const std::string& key) {
        schedule(std::move(fn), target, interval, kRepeatForever, 0, key);
    }
    void scheduleOnce(TimerCallback fn, Node* target, float delay, const std::string& key) {
        schedule(std::move(fn), target, 0, 0, delay, key);
    }
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllFor(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Marks the start of a frame: what is scheduled from here on waits for the next one.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    // One tick: updates, then timers. dt is already scaled by the time scale.
    void update(double dt);

    // Kept in double so that long waits under a scale like 0.7 end on time.
    void setTimeScale(double scale) { timeScale_ = scale; }
    double getTimeScale() const { return timeScale_; }

    // A key no other caller uses, for unkeyed timers.
    std::string uniqueKey();

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    struct UpdateEntry {
        Node* target;
        uint64_t frameAdded;
        bool held = false;
        bool dead = false;
    };
    struct TimerEntry {
        Node* target;
        std::string key;
        // On the heap, so a callback keeps its place while it adds timers, and
        // stays alive while it unschedules or re-arms itself.
        std::unique_ptr<TimerCallback> fn;
        double interval;
        unsigned repeat;
        double delay;
        uint64_t frameAdded;
        double elapsed = 0;
        unsigned fired = 0;
        bool held = false;
        bool dead = false;
    };
    // Where a target's live update and timers sit in the lists.
    struct TargetEntries {
        size_t update = kNone;
        std::vector<size_t> timers;
    };

    bool canRun(Node* target, bool held, bool dead, uint64_t frameAdded, uint64_t frame) const;
    TargetEntries* entriesFor(const Node* target);
    const TargetEntries* entriesFor(const Node* target) const;
    size_t findTimer(const TargetEntries& entries, const std::string& key) const;
    void killUpdate(size_t index);
    void killTimer(size_t index);
    void dropIfEmpty(const Node* target);
    // Outside a tick: frees the callbacks of removed timers, then compacts.
    void settle();
    void compactIfWorthIt();

    // In the order scheduled. Removed entries are only marked; a list is
    // compacted once the marked ones are at least half of it, so removing n
    // entries one by one costs O(n) and a frame in which nothing ends costs
    // nothing extra.
    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    size_t deadUpdates_ = 0;
    size_t deadTimers_ = 0;
    // Live entries per target: calls for one node touch only that node's
    // entries, and a node with none (most nodes, when a scene is torn down) none.
    std::unordered_map<const Node*, TargetEntries> live_;
    // Callbacks of removed timers, freed when no tick is running.
    std::vector<std::unique_ptr<TimerCallback>> retired_;
    bool settling_ = false;
    uint64_t currentFrame_ = 0;
    uint64_t keyCounter_ = 0;
    double timeScale_ = 1.0;
    int ticking_ = 0;
};

} // namespace engine
