#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Armature;
class Bone;

enum class MovementEventType {
    Start,         // on the first advance after play
    Complete,      // a non-looping movement reached its last frame
    LoopComplete,  // a looping movement wrapped around
};

// Plays the movements of one armature. Time comes only from the armature frame
// system, which hands every running armature the director's scaled dt.
//
// Timing: frame f of a movement at rate r is reached on the first advance at
// which the movement's elapsed time >= f / r - 1e-6. A movement of length n
// ends when frame n is reached. A movement played during a frame first
// advances on the next frame; that first advance sends Start, then adds its dt.
class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
    using FrameEventCallback =
        std::function<void(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;

    static constexpr double kEpsilon = 1e-6;

    // loop: -1 takes the movement's own setting, 0 plays once, above 0 loops.
    // Always starts from frame 0, also when the movement is the current one,
    // and clears a pause. An unknown name logs one line and changes nothing.
    void play(const std::string& name, int loop = -1);
    void playWithIndex(int index, int loop = -1);
    // The current movement again from frame 0, with the same loop setting.
    void replay();
    // Ends the current movement where it is, without events.
    void stop();
    // Holds the current movement; play() starts a new one unpaused.
    void pause();
    void resume();

    // A movement is set, has not completed or been stopped, and is not paused.
    bool isPlaying() const { return movement_ >= 0 && running_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return movement_ >= 0 && completed_; }
    // The name of the last movement played ("" before any).
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return movement_; }
    int getMovementCount() const;
    // The last frame reached, from 0 to the movement's length (0 before any movement).
    int getCurrentFrameIndex() const;
    bool isLooping() const { return loop_; }

    // Multiplies the time this armature receives; below 0 counts as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speed_; }

    void setMovementEventCallback(MovementEventCallback cb) { onMovement_ = std::move(cb); }
    void setFrameEventCallback(FrameEventCallback cb) { onFrame_ = std::move(cb); }

    Armature* getArmature() const { return owner_; }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    void start(int index, bool loop);
    void advance(double dt);
    void emitMovement(MovementEventType type, const std::string& id);

    Armature* owner_;
    int movement_ = -1;
    bool loop_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool completed_ = false;
    bool startPending_ = false;
    uint64_t startFrame_ = 0;
    uint64_t generation_ = 0;  // bumped by every play and stop, so a callback's change is seen
    double elapsed_ = 0;
    size_t nextEvent_ = 0;
    float speed_ = 1;
    MovementEventCallback onMovement_;
    FrameEventCallback onFrame_;
};

} // namespace engine
