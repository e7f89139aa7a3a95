#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class TouchDispatcher;
class KeypadDispatcher;

// Runs one scene at a time and steps the frame. One frame, in this order:
// the main-thread queue, the scheduler (updates, then timers), actions, the
// frame systems (skeletal animations), the scene fade, the autorelease pool.
// All timed work reads dt times the time scale, applied here and only here.
class Director {
public:
    static Director& instance();

    // Fixed-width fit: the design width always fills the frame, and the visible
    // height follows the frame's aspect (800 x 800*H/W for a W x H frame).
    void setFrameSize(const Size& frame);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(const Size& design);
    const Size& getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return getVisibleSize(); }

    void runWithScene(Scene* scene);
    // Swaps at once: the old scene leaves (and is cleaned up) before the new one enters.
    void replaceScene(Scene* scene);
    // Swaps through a fade: the new scene enters now, the old one leaves and is
    // released when the fade ends. A replace during a fade first ends that fade.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_; }
    // The scene a fade is taking away, while a fade runs.
    Scene* getOutgoingScene() const { return outgoing_; }
    bool isInTransition() const { return outgoing_ != nullptr; }

    // Stops and restarts the frame loop; while stopped, frames do nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // While paused, the queue and the pool are still drained but nothing timed advances.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Asks the caches to drop what nothing uses.
    void purgeCachedData();
    void addPurgeHook(std::function<void()> hook) { purgeHooks_.push_back(std::move(hook)); }
    // Ends the running scene and everything scheduled; the host then stops.
    // Safe from any callback: the scenes are released by the next mainLoop call.
    void end();
    bool isEnded() const { return ended_; }

    // Stored only: the host decides how it steps.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // One frame of dt seconds of real time.
    void mainLoop(double dt);
    uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    // The dt of the frame being run, after the time scale.
    double getScaledDelta() const { return scaledDelta_; }

    // Systems stepped after actions each frame (skeletal animation), in the order added.
    using FrameSystem = std::function<void(double scaledDt)>;
    int addFrameSystem(FrameSystem system);
    void removeFrameSystem(int id);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return *touches_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keys_; }

    // Back to a fresh director (tests): ends everything and restores the settings.
    void reset();

private:
    Director();
    void finishFade();
    void setRunning(Scene* scene);
    void runFrameSystems(double dt);

    Size frame_{800, 480};
    Size design_{800, 480};
    Scene* running_ = nullptr;
    Scene* outgoing_ = nullptr;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    uint64_t fadeStartFrame_ = 0;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    double scaledDelta_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeypadDispatcher> keys_;
    struct SystemSlot {
        int id;
        // On the heap, so a system keeps its place while it adds another.
        std::unique_ptr<FrameSystem> fn;
        bool removed = false;
    };
    std::vector<SystemSlot> systems_;
    int nextSystemId_ = 0;
    bool walkingSystems_ = false;
    std::vector<std::function<void()>> purgeHooks_;
};

} // namespace engine
