// The frame cost of a busy scene: 10,000 sprites in a tree, each running an
// eased back-and-forth move for ever, plus 100 nodes with a per-frame update.
// Reports ns_per_node: wall time of Director::mainLoop(1/60) per node per frame.
// Also the cost of tearing a large scene down, which must stay linear in its size.

#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kGroups = 100;
constexpr int kSpritesPerGroup = 100;
constexpr int kUpdaters = 100;

class Drifter : public engine::Node {
public:
    static Drifter* create() {
        auto* n = new Drifter();
        n->autorelease();
        return n;
    }
    void update(float dt) override { setPositionX(getPositionX() + 30 * dt); }
};

engine::Action* bobbing(int i) {
    using namespace engine;
    // Durations differ so the sprites are out of step, as in a real scene.
    const float seconds = 0.5f + static_cast<float>(i % 10) * 0.1f;
    return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(seconds, {20, 0})),
                                                  EaseSineInOut::create(MoveBy::create(seconds, {-20, 0}))));
}

// Builds the scene; returns how many nodes take part in a frame.
int buildScene(bool withActions, int updaters, int groups = kGroups) {
    engine::Director& d = engine::Director::instance();
    d.reset();
    engine::Scene* scene = engine::Scene::create();
    d.runWithScene(scene);
    int index = 0;
    for (int g = 0; withActions && g < groups; ++g) {
        engine::Node* group = engine::Node::create();
        scene->addChild(group);
        for (int s = 0; s < kSpritesPerGroup; ++s) {
            engine::Sprite* sprite = engine::Sprite::create();
            sprite->setPosition(static_cast<float>(s * 8), static_cast<float>(g * 4));
            group->addChild(sprite);
            sprite->runAction(bobbing(index++));
        }
    }
    for (int u = 0; u < updaters; ++u) {
        Drifter* n = Drifter::create();
        scene->addChild(n);
        n->scheduleUpdate();
    }
    // The first frame drains the pool of everything created above.
    d.mainLoop(1.0 / 60);
    return index + updaters;
}

void runFrames(benchmark::State& state, int nodes) {
    engine::Director& d = engine::Director::instance();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        d.mainLoop(1.0 / 60);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = nodes;
    state.counters["ns_per_node"] = total / (static_cast<double>(state.iterations()) * nodes);
    d.reset();
}

// The target scene: at most 100 ns per node per frame.
void BM_SpritesWithEasedActionsAndUpdaters(benchmark::State& state) {
    runFrames(state, buildScene(true, kUpdaters));
}
BENCHMARK(BM_SpritesWithEasedActionsAndUpdaters)->Unit(benchmark::kMicrosecond);

// The two halves on their own, to see which one costs what.
void BM_SpritesWithEasedActions(benchmark::State& state) {
    runFrames(state, buildScene(true, 0, static_cast<int>(state.range(0)) / kSpritesPerGroup));
}
BENCHMARK(BM_SpritesWithEasedActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PerFrameUpdates(benchmark::State& state) {
    runFrames(state, buildScene(false, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PerFrameUpdates)->Arg(kUpdaters)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Replacing a scene of N nodes, of which 1,000 hold a timer, 1,000 an action
// and 1,000 a touch listener, and freeing it at the end of the frame. Reports
// ns_per_node, which should fall towards a constant as N grows: the nodes
// without any of these must not pay for searching the lists.
void BM_TearDownScene(benchmark::State& state) {
    using namespace engine;
    Director& d = Director::instance();
    d.reset();
    const int nodes = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene* scene = Scene::create();
        d.runWithScene(scene);
        for (int g = 0; g < nodes / kSpritesPerGroup; ++g) {
            Node* group = Node::create();
            scene->addChild(group);
            for (int s = 0; s < kSpritesPerGroup; ++s) {
                Node* n = Node::create();
                group->addChild(n);
                // The last ones, so that the lists are full while the rest are cleaned up.
                const int index = nodes - 1 - (g * kSpritesPerGroup + s);
                if (index < 1000) n->schedule([](float) {}, 1.0f, "tick");
                else if (index < 2000) n->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0})));
                else if (index < 3000) d.getTouchDispatcher().addListener(TouchListener::create(), n);
            }
        }
        d.mainLoop(1.0 / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        d.replaceScene(Scene::create());
        d.mainLoop(1.0 / 60);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = nodes;
    state.counters["ns_per_node"] = total / (static_cast<double>(state.iterations()) * nodes);
    d.reset();
}
BENCHMARK(BM_TearDownScene)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
