#pragma once

// Small nodes, actions and a fixture shared by the scene and input tests.

#include "engine/core/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scenetest {

using Trace = std::vector<std::string>;

// "n3" for ("n", 3). Built by appending: GCC 12 warns (falsely) about
// "n" + std::to_string(i) in optimised builds.
inline std::string numbered(const std::string& prefix, int i) {
    std::string out = prefix;
    out += std::to_string(i);
    return out;
}

// A node that writes its lifecycle calls and updates into a trace.
class TraceNode : public engine::Node {
public:
    static TraceNode* create(const std::string& label, Trace* trace) {
        auto* n = new TraceNode();
        n->label_ = label;
        n->trace_ = trace;
        n->autorelease();
        return n;
    }
    ~TraceNode() override {
        if (trace_) trace_->push_back(label_ + ".dtor");
    }
    void onEnter() override {
        engine::Node::onEnter();
        trace_->push_back(label_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Node::onEnterTransitionDidFinish();
        trace_->push_back(label_ + ".done");
    }
    void onExit() override {
        engine::Node::onExit();
        trace_->push_back(label_ + ".exit");
    }
    void cleanup() override {
        trace_->push_back(label_ + ".cleanup");
        engine::Node::cleanup();
    }
    void update(float dt) override {
        lastDt = dt;
        ++updates;
        trace_->push_back(label_ + ".update");
        if (onUpdate) onUpdate(this);
    }
    std::string getClassName() const override { return "TraceNode"; }

    const std::string& label() const { return label_; }

    int updates = 0;
    float lastDt = 0;
    std::function<void(TraceNode*)> onUpdate;

private:
    std::string label_;
    Trace* trace_ = nullptr;
};

// A scene that writes its lifecycle calls into a trace.
class TraceScene : public engine::Scene {
public:
    static TraceScene* create(const std::string& label, Trace* trace) {
        auto* s = new TraceScene();
        s->label_ = label;
        s->trace_ = trace;
        s->init();
        s->autorelease();
        return s;
    }
    ~TraceScene() override {
        if (trace_) trace_->push_back(label_ + ".dtor");
    }
    void onEnter() override {
        engine::Scene::onEnter();
        trace_->push_back(label_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Scene::onEnterTransitionDidFinish();
        trace_->push_back(label_ + ".done");
    }
    void onExit() override {
        engine::Scene::onExit();
        trace_->push_back(label_ + ".exit");
    }
    void cleanup() override {
        trace_->push_back(label_ + ".cleanup");
        engine::Scene::cleanup();
    }

private:
    std::string label_;
    Trace* trace_ = nullptr;
};

// The smallest real action: runs for a number of steps, counting them and the
// time it was given, and calls back on each step.
class StepAction : public engine::Action {
public:
    // steps < 0 runs until stopped.
    static StepAction* create(int steps, std::function<void(StepAction*)> onStep = {}) {
        auto* a = new StepAction();
        a->steps_ = steps;
        a->onStep_ = std::move(onStep);
        a->autorelease();
        return a;
    }
    double step(double dt) override {
        ++stepped;
        time += dt;
        if (onStep_) onStep_(this);
        if (steps_ >= 0 && stepped >= steps_) done_ = true;
        return 0;
    }
    void stop() override {
        ++stops;
        engine::Action::stop();
    }
    double getDuration() const override { return -1; }

    int stepped = 0;
    int stops = 0;
    double time = 0;

private:
    int steps_ = -1;
    std::function<void(StepAction*)> onStep_;
};

// Every test starts and ends with a fresh director running one scene.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        director().reset();
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }
    void TearDown() override { director().reset(); }

    static engine::Director& director() { return engine::Director::instance(); }
    static void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) director().mainLoop(dt);
    }
    // Frames until pred holds; returns how many were run (or limit + 1 when it never held).
    static int framesUntil(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            director().mainLoop(1.0 / 60);
            if (pred()) return i;
        }
        return limit + 1;
    }

    engine::Scene* scene_ = nullptr;
};

} // namespace scenetest
