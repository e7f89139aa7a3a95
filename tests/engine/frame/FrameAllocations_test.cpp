// A frame in which nothing is created allocates nothing. Its own executable:
// it replaces the global operator new to count every allocation.

#include "engine/action/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

class FrameAllocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    void TearDown() override {
        counting = false;
        if (system_) director().removeFrameSystem(system_);
        director().reset();
    }
    static Director& director() { return Director::instance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop(1.0 / 60);
    }
    // Allocations made by n frames.
    static long counted(int n) {
        allocations = 0;
        counting = true;
        frames(n);
        counting = false;
        return allocations.load();
    }

    // What a busy scene holds: eased repeating moves, per-frame updates, timers
    // with and without a captured string, touch and key listeners, a frame system.
    void buildBusyScene() {
        for (int g = 0; g < 10; ++g) {
            Node* group = Node::create();
            scene_->addChild(group);
            for (int s = 0; s < 50; ++s) {
                Sprite* sprite = Sprite::create();
                group->addChild(sprite);
                const float seconds = 0.2f + static_cast<float>(s % 5) * 0.1f;
                sprite->runAction(RepeatForever::create(
                    Sequence::create(EaseSineInOut::create(MoveBy::create(seconds, {20, 0})),
                                     EaseSineInOut::create(MoveBy::create(seconds, {-20, 0})), DelayTime::create(0.05f))));
                if (s % 10 == 0) sprite->scheduleUpdate();
                if (s % 10 == 1) sprite->schedule([this](float) { ++ticks_; }, "everyFrame");
                if (s % 10 == 2) {
                    // Larger than a std::function keeps inline.
                    std::string label = "a label long enough to live on the heap";
                    sprite->schedule([this, label](float) { ticks_ += static_cast<int>(label.size() > 0); }, 0.1f,
                                     "periodic");
                }
                if (s % 10 == 3) {
                    auto* l = TouchListener::create();
                    l->onBegan = [](Touch*) { return true; };
                    director().getTouchDispatcher().addListener(l, sprite);
                }
                if (s % 10 == 4) {
                    auto* k = KeypadListener::create();
                    k->onKeyPressed = [](KeyCode) {};
                    director().getKeypadDispatcher().addListener(k, sprite);
                }
            }
        }
        system_ = director().addFrameSystem([this](double) { ++systemRuns_; });
    }

    // n nodes, each with a one-shot timer and a move that end within a second.
    void buildEndingWork(int n) {
        for (int i = 0; i < n; ++i) {
            Node* node = Node::create();
            scene_->addChild(node);
            node->scheduleOnce([this](float) { ++ticks_; }, 0.2f + static_cast<float>(i % 7) * 0.1f, "once");
            node->runAction(MoveBy::create(0.3f + static_cast<float>(i % 5) * 0.1f, {10, 0}));
        }
    }

    Scene* scene_ = nullptr;
    int system_ = 0;
    int ticks_ = 0;
    int systemRuns_ = 0;
};

TEST_F(FrameAllocationsTest, BusySceneFramesAllocateNothingAfterWarmUp) {
    buildBusyScene();
    frames(120);
    const int ticksBefore = ticks_;
    const int runsBefore = systemRuns_;
    EXPECT_EQ(counted(600), 0);
    // The frames did run the work.
    EXPECT_GT(ticks_, ticksBefore + 600);
    EXPECT_EQ(systemRuns_, runsBefore + 600);
}

TEST_F(FrameAllocationsTest, TimersAndActionsThatEndAllocateNothing) {
    buildBusyScene();
    buildEndingWork(300);
    // A first round ends, so the lists have grown to what ending takes.
    frames(120);
    buildEndingWork(300);
    frames(1);  // drains the pool of what was just created
    const int ticksBefore = ticks_;
    EXPECT_EQ(counted(120), 0);
    EXPECT_GE(ticks_, ticksBefore + 300);
    for (Node* n : scene_->getChildren()) EXPECT_FALSE(n->isScheduled("once"));
}

} // namespace
