/*
 * Plays one movement of an armature at a time, turning frame time into start, frame, loop and
 * completion callbacks. The play methods pick a movement and start() resets the playback state;
 * advance() then moves the clock and emits what was passed. Callbacks may call back into this
 * object, so state is updated before each one and checked again after it.
 */
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A huge dt on a short loop would otherwise spin; past this many wraps in one
// advance the rest is folded into a single loop.
constexpr int kMaxWrapsPerAdvance = 1000;
// Gives getCurrentMovementID a lasting string to refer to when nothing has been played.
const std::string kNoMovement;
} // namespace

void ArmatureAnimation::play(const std::string& name, int loop) {
    const ArmatureData& data = *owner_->getArmatureData();
    int index = data.movementIndex(name);
    if (index < 0) {
        log("ArmatureAnimation: armature '%s' has no movement '%s'", data.name.c_str(), name.c_str());
        return;
    }
    // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
    start(index, loop < 0 ? data.movements[static_cast<size_t>(index)].loop : loop > 0);
}

void ArmatureAnimation::playWithIndex(int index, int loop) {
    const ArmatureData& data = *owner_->getArmatureData();
    if (index < 0 || static_cast<size_t>(index) >= data.movements.size()) {
        log("ArmatureAnimation: armature '%s' has no movement %d (it has %zu)", data.name.c_str(), index,
            data.movements.size());
        return;
    }
    start(index, loop < 0 ? data.movements[static_cast<size_t>(index)].loop : loop > 0);
}

void ArmatureAnimation::replay() {
    if (movement_ < 0) {
        log("ArmatureAnimation: armature '%s' has no movement to replay", owner_->getArmatureName().c_str());
        return;
    }
    start(movement_, loop_);
}

void ArmatureAnimation::start(int index, bool loop) {
    movement_ = index;
    loop_ = loop;
    running_ = true;
    paused_ = false;
    completed_ = false;
    startPending_ = true;
    startFrame_ = Director::instance().getTotalFrames();
    // Tells an advance() in progress that its movement was replaced, even when the same one is
    // played again.
    ++generation_;
    elapsed_ = 0;
    nextEvent_ = 0;
    // The bones switch at once, although the clock first moves in a later frame.
    owner_->setMovementForBones(getCurrentMovementID());
}

void ArmatureAnimation::stop() {
    if (movement_ < 0) return;
    // movement_ and loop_ are kept, so replay() still works after a stop.
    running_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    if (movement_ < 0) return kNoMovement;
    return owner_->getArmatureData()->movements[static_cast<size_t>(movement_)].name;
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(owner_->getArmatureData()->movements.size());
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (movement_ < 0) return 0;
    const ArmatureData& data = *owner_->getArmatureData();
    int length = data.movements[static_cast<size_t>(movement_)].length;
    // The small addition keeps a time that rounding left just short of a frame from counting as
    // the frame before.
    double f = std::floor((elapsed_ + kEpsilon) * data.frameRate);
    return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(length)));
}

void ArmatureAnimation::setSpeedScale(float scale) { speed_ = scale > 0 ? scale : 0; }

void ArmatureAnimation::emitMovement(MovementEventType type, const std::string& id) {
    // Called through a local, so a handler that installs another one does not replace itself while
    // running.
    MovementEventCallback cb = onMovement_;
    if (cb) cb(owner_, type, id);
}

void ArmatureAnimation::advance(double dt) {
    if (movement_ < 0 || !running_ || paused_) return;
    // Played during this frame: it first runs on the next one.
    if (startFrame_ >= Director::instance().getTotalFrames()) return;

    // The data outlives any change a callback makes to the armature.
    RefPtr<Armature> keep(owner_);
    std::shared_ptr<const ArmatureData> data = owner_->getArmatureData();
    const MovementData& m = data->movements[static_cast<size_t>(movement_)];
    const uint64_t generation = generation_;
    // A callback that re-plays, stops, pauses or removes the armature ends this advance.
    auto interrupted = [&] { return generation_ != generation || !running_ || paused_ || !owner_->isRunning(); };

    if (startPending_) {
        // Cleared before the callback, so Start is sent once per play, even if the handler pauses
        // and the animation resumes later.
        startPending_ = false;
        emitMovement(MovementEventType::Start, m.name);
        if (interrupted()) return;
    }

    elapsed_ += dt * speed_;
    const double rate = data->frameRate;
    const double duration = m.length / rate;
    int wraps = 0;
    for (;;) {
        // Events are taken in list order: one that is not yet due holds back those after it. They
        // run before the end check, so events on the last frame come before the loop or completion
        // callback.
        while (nextEvent_ < m.events.size() && elapsed_ >= m.events[nextEvent_].frame / rate - kEpsilon) {
            // The index moves on before the callback, so an event is not repeated when a pause
            // inside it ends this advance.
            const FrameEventData& e = m.events[nextEvent_++];
            FrameEventCallback cb = onFrame_;
            if (cb) {
                // For an event at frame 5 reached when the clock is already at frame 8, the
                // callback gets 5 and 8.
                int current = std::min(std::max(e.frame, getCurrentFrameIndex()), m.length);
                cb(owner_->bones_[static_cast<size_t>(data->boneIndex(e.bone))], e.name, e.frame, current);
                if (interrupted()) return;
            }
        }
        if (elapsed_ < duration - kEpsilon) return;
        if (!loop_) {
            // The finished state is set before the callback, which may therefore play another
            // movement without having it overwritten here.
            elapsed_ = duration;
            running_ = false;
            completed_ = true;
            emitMovement(MovementEventType::Complete, m.name);
            return;
        }
        // Keep the overshoot (even a tiny negative one) so loops never drift.
        elapsed_ -= duration;
        // The next pass then fires the new loop's events that the remaining time already covers.
        nextEvent_ = 0;
        // With a 1 s loop and 5000.25 s on the clock, 1000 wraps leave 4000.25, which is cut to
        // 0.25. The loops cut away send no callbacks of their own.
        if (++wraps >= kMaxWrapsPerAdvance && elapsed_ >= duration) elapsed_ = std::fmod(elapsed_, duration);
        emitMovement(MovementEventType::LoopComplete, m.name);
        if (interrupted()) return;
    }
}

} // namespace engine
