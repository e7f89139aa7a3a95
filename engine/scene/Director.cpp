#include "engine/scene/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes that die during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : touches_(std::make_unique<TouchDispatcher>()), keys_(std::make_unique<KeypadDispatcher>()) {}

void Director::setFrameSize(const Size& frame) {
    if (frame.width <= 0 || frame.height <= 0) {
        log("Director: ignoring frame size %gx%g", frame.width, frame.height);
        return;
    }
    frame_ = frame;
}

void Director::setDesignResolutionSize(const Size& design) {
    if (design.width <= 0 || design.height <= 0) {
        log("Director: ignoring design size %gx%g", design.width, design.height);
        return;
    }
    design_ = design;
}

Size Director::getVisibleSize() const {
    return {design_.width, design_.width * frame_.height / frame_.width};
}

void Director::setRunning(Scene* scene) {
    running_ = scene;
    running_->retain();
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    setRunning(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (outgoing_) finishFade();
    if (scene == running_) return;
    Scene* old = running_;
    running_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        // Released at the end of the frame: the caller may be running inside it.
        old->autorelease();
    }
    setRunning(scene);
}

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) {
        log("Director::replaceSceneWithFade: null scene");
        return;
    }
    if (seconds <= 0 || !running_) {
        replaceScene(scene);
        return;
    }
    if (outgoing_) finishFade();
    if (scene == running_) return;
    outgoing_ = running_;
    running_ = scene;
    running_->retain();
    running_->onEnter();
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
    // Like any timed thing, a fade started during a frame first advances on the next one.
    fadeStartFrame_ = frames_;
    touches_->cancelActiveTouch();
}

void Director::finishFade() {
    Scene* old = outgoing_;
    outgoing_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        old->autorelease();
    }
    if (running_) running_->onEnterTransitionDidFinish();
}

void Director::purgeCachedData() {
    for (auto& hook : purgeHooks_) hook();
}

void Director::end() {
    // The scenes go to the pool rather than die here: end() may be called from a
    // callback of one of their nodes. The next frame (or reset) drains them.
    for (Scene** slot : {&outgoing_, &running_}) {
        Scene* old = *slot;
        *slot = nullptr;
        if (old) {
            old->onExit();
            old->cleanup();
            old->autorelease();
        }
    }
    scheduler_.unscheduleAll();
    actions_.removeAll();
    ended_ = true;
}

int Director::addFrameSystem(FrameSystem system) {
    int id = ++nextSystemId_;
    systems_.push_back({id, std::make_unique<FrameSystem>(std::move(system))});
    return id;
}

void Director::removeFrameSystem(int id) {
    if (walkingSystems_) {
        // Only marked: the system may be the one running now.
        for (auto& s : systems_) {
            if (s.id == id) s.removed = true;
        }
        return;
    }
    std::erase_if(systems_, [id](const SystemSlot& s) { return s.id == id; });
}

void Director::runFrameSystems(double dt) {
    // Systems added during the walk wait for the next frame; removed ones stop at once.
    walkingSystems_ = true;
    const size_t count = systems_.size();
    for (size_t i = 0; i < count && !ended_; ++i) {
        if (systems_[i].removed) continue;
        FrameSystem& fn = *systems_[i].fn;
        fn(dt);
    }
    walkingSystems_ = false;
    std::erase_if(systems_, [](const SystemSlot& s) { return s.removed; });
}

void Director::mainLoop(double dt) {
    if (!animating_) return;
    if (ended_) {
        // What end() let go of is freed on the frame after it.
        AutoreleasePool::instance().drain();
        return;
    }
    ++frames_;
    scheduler_.beginFrame(frames_);
    actions_.beginFrame(frames_);

    MainQueue::instance().drain();

    scaledDelta_ = paused_ ? 0.0 : dt * scheduler_.getTimeScale();
    if (!paused_) {
        if (!ended_) scheduler_.update(scaledDelta_);
        if (!ended_) actions_.update(scaledDelta_);
        runFrameSystems(scaledDelta_);
        if (outgoing_ && fadeStartFrame_ < frames_) {
            fadeElapsed_ += scaledDelta_;
            if (fadeElapsed_ >= fadeDuration_ - Scheduler::kEpsilon) finishFade();
        }
    }

    AutoreleasePool::instance().drain();
    totalTime_ += dt;
}

void Director::reset() {
    end();
    AutoreleasePool::instance().drain();
    touches_->reset();
    keys_->reset();
    ended_ = false;
    animating_ = true;
    paused_ = false;
    displayStats_ = false;
    interval_ = 1.0 / 60;
    frame_ = {800, 480};
    design_ = {800, 480};
    frames_ = 0;
    totalTime_ = 0;
    scaledDelta_ = 0;
    scheduler_.setTimeScale(1.0);
    scheduler_.beginFrame(0);
    actions_.beginFrame(0);
}

} // namespace engine
