/*
 * Gives each test a fresh director and a running scene, and feeds touches straight into the
 * dispatcher. A test places widgets, sends touches at scene coordinates, and reads back what the
 * recorder's handlers collected. Time moves only when a test asks for frames, so a touch sequence
 * runs without any frame in between.
 */
#pragma once

// A running scene, touch and frame helpers, and an event recorder for the UI tests.

#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using engine::TouchPhase;
using engine::ui::TouchEventType;

inline const char* name(TouchEventType t) {
    switch (t) {
    case TouchEventType::Began: return "Began";
    case TouchEventType::Moved: return "Moved";
    case TouchEventType::Ended: return "Ended";
    case TouchEventType::Cancelled: return "Cancelled";
    }
    return "?";
}

// Collects "Widget_name:Type" lines from the handlers it is attached to.
struct Recorder {
    std::vector<std::string> events;

    void attach(engine::ui::Widget* w) {
        // The handler keeps a pointer to this recorder, so the recorder must outlive any touch the
        // widget can still report.
        w->addTouchEventListener([this](engine::ui::Widget* sender, TouchEventType type) {
            events.push_back(sender->getName() + ":" + name(type));
        });
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping empties the log, so the next call returns only events recorded since this one.
        out.swap(events);
        return out;
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must precede the new scene, which would otherwise be set up on a director that
        // is then cleared.
        engine::Director::instance().reset();
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    static void touch(TouchPhase phase, float x, float y) {
        engine::Director::instance().getTouchDispatcher().dispatch(phase, {x, y});
    }
    static void tap(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0 / 60);
    }

    // Returns the widget with its own type, so creation and placing fit in one expression; a null
    // parent means the running scene.
    template <class W>
    W* place(W* w, float x, float y, float width, float height, engine::Node* parent = nullptr) {
        w->setPosition(x, y);
        w->setContentSize({width, height});
        (parent ? parent : scene_)->addChild(w);
        return w;
    }

    engine::Scene* scene_ = nullptr;
};

} // namespace uitest
