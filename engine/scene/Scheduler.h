#pragma once

#include <cstdint>
#include <functional>
#include <limits>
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
    struct UpdateEntry {
        Node* target;
        uint64_t frameAdded;
        bool held = false;
        bool dead = false;
    };
    struct TimerEntry {
        Node* target;
        std::string key;
        TimerCallback fn;
        double interval;
        unsigned repeat;
        double delay;
        uint64_t frameAdded;
        double elapsed = 0;
        unsigned fired = 0;
        bool held = false;
        bool dead = false;
    };

    bool canRun(Node* target, bool held, bool dead, uint64_t frameAdded, uint64_t frame) const;
    bool hasEntries(const Node* target) const { return live_.count(target) != 0; }
    void added(const Node* target) { ++live_[target]; }
    void kill(bool& dead, const Node* target);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<TimerEntry> timers_;
    // Live updates and timers per target, so calls for a node with none (most
    // nodes, when a scene is torn down) skip the lists.
    std::unordered_map<const Node*, size_t> live_;
    uint64_t currentFrame_ = 0;
    uint64_t keyCounter_ = 0;
    double timeScale_ = 1.0;
    int ticking_ = 0;
};

} // namespace engine
