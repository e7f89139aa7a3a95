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
    if (outgoing_) finishFade();
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    scheduler_.unscheduleAll();
    actions_.removeAll();
    AutoreleasePool::instance().drain();
    ended_ = true;
}

int Director::addFrameSystem(FrameSystem system) {
    int id = ++nextSystemId_;
    systems_.emplace_back(id, std::move(system));
    return id;
}

void Director::removeFrameSystem(int id) {
    std::erase_if(systems_, [id](const auto& s) { return s.first == id; });
}

void Director::mainLoop(double dt) {
    if (!animating_ || ended_) return;
    ++frames_;
    scheduler_.beginFrame(frames_);
    actions_.beginFrame(frames_);

    MainQueue::instance().drain();

    scaledDelta_ = paused_ ? 0.0 : dt * scheduler_.getTimeScale();
    if (!paused_) {
        scheduler_.update(scaledDelta_);
        actions_.update(scaledDelta_);
        auto systems = systems_;
        for (auto& s : systems) s.second(scaledDelta_);
        if (outgoing_) {
            fadeElapsed_ += scaledDelta_;
            if (fadeElapsed_ >= fadeDuration_ - Scheduler::kEpsilon) finishFade();
        }
    }

    AutoreleasePool::instance().drain();
    totalTime_ += dt;
}

void Director::reset() {
    end();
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
    scheduler_.setTimeScale(1.0f);
    scheduler_.beginFrame(0);
    actions_.beginFrame(0);
}

} // namespace engine
