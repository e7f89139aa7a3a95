#pragma once

// A fresh director running one scene, a node in it, and helpers to run frames.

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace actiontest {

using Calls = std::vector<std::string>;

// A node that runs a function on each of its per-frame updates.
class UpdateNode : public engine::Node {
public:
    static UpdateNode* create(std::function<void(UpdateNode*, float)> fn) {
        auto* n = new UpdateNode();
        n->fn_ = std::move(fn);
        n->autorelease();
        return n;
    }
    void update(float dt) override {
        if (fn_) fn_(this, dt);
    }

private:
    std::function<void(UpdateNode*, float)> fn_;
};

class ActionTest : public scenetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        node_ = engine::Node::create();
        scene_->addChild(node_);
    }

    // Frames until the node has no running action; limit + 1 when it never ends.
    int framesUntilIdle(engine::Node* n, double dt = 1.0 / 60, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            director().mainLoop(dt);
            if (n->getNumberOfRunningActions() == 0) return i;
        }
        return limit + 1;
    }
    // A call that writes its name into calls_.
    engine::CallFunc* record(const std::string& name) {
        return engine::CallFunc::create([this, name] { calls_.push_back(name); });
    }

    engine::Node* node_ = nullptr;
    Calls calls_;
};

} // namespace actiontest
