// The frame cost of a busy scene: 10,000 sprites in a tree, each running an
// eased back-and-forth move for ever, plus 100 nodes with a per-frame update.
// Reports ns_per_node: wall time of Director::mainLoop(1/60) per node per frame.
// BM_PlainTree does the same moves in a plain tree of nodes, with no engine, as
// the baseline: the engine's frame should cost at most twice as much.
// Also the cost of tearing a large scene down, which must stay linear in its size.

#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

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
BENCHMARK(BM_SpritesWithEasedActions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: the same tree and the same moves (two eased halves, each a
// MoveBy that keeps what else moved the node, repeated for ever with the time
// left over), written directly on a tree of heap nodes.
struct PlainMove {
    double seconds = 0;
    double elapsed = 0;
    int half = 0;
    engine::Vec2 start, previous, drift;
};

struct PlainNode {
    engine::Vec2 position;
    PlainMove move;
    bool moving = false;
    std::vector<std::unique_ptr<PlainNode>> children;
};

void startHalf(PlainNode& n) {
    n.move.elapsed = 0;
    n.move.start = n.move.previous = n.position;
    n.move.drift = {};
}

void placeHalf(PlainNode& n, float t) {
    PlainMove& m = n.move;
    const float eased = -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
    const float dx = m.half == 0 ? 20.0f : -20.0f;
    m.drift += n.position - m.previous;
    const engine::Vec2 p{m.start.x + dx * eased + m.drift.x, m.start.y + m.drift.y};
    n.position = p;
    m.previous = p;
}

void stepMove(PlainNode& n, double dt) {
    PlainMove& m = n.move;
    for (;;) {
        m.elapsed += dt;
        if (m.elapsed < m.seconds - 1e-6) {
            placeHalf(n, static_cast<float>(m.elapsed / m.seconds));
            return;
        }
        const double left = m.elapsed - m.seconds;
        placeHalf(n, 1.0f);
        m.half ^= 1;
        startHalf(n);
        if (left <= 0 || left >= dt) return;
        dt = left;
    }
}

void stepTree(PlainNode& n, double dt) {
    if (n.moving) stepMove(n, dt);
    for (auto& c : n.children) stepTree(*c, dt);
}

void BM_PlainTree(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0)) / kSpritesPerGroup;
    PlainNode root;
    int index = 0;
    for (int g = 0; g < groups; ++g) {
        auto group = std::make_unique<PlainNode>();
        for (int s = 0; s < kSpritesPerGroup; ++s) {
            auto sprite = std::make_unique<PlainNode>();
            sprite->position = {static_cast<float>(s * 8), static_cast<float>(g * 4)};
            sprite->move.seconds = 0.5 + (index++ % 10) * 0.1f;
            sprite->moving = true;
            startHalf(*sprite);
            group->children.push_back(std::move(sprite));
        }
        root.children.push_back(std::move(group));
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stepTree(root, 1.0 / 60);
        benchmark::ClobberMemory();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = index;
    state.counters["ns_per_node"] = total / (static_cast<double>(state.iterations()) * index);
}
BENCHMARK(BM_PlainTree)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PerFrameUpdates(benchmark::State& state) {
    runFrames(state, buildScene(false, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PerFrameUpdates)->Arg(kUpdaters)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Replacing a scene of N nodes and freeing it at the end of the frame.
// BM_TearDownScene: 1,000 of them hold a timer, 1,000 an action and 1,000 a
// touch listener. BM_TearDownBusyScene: every node holds one of the three.
// Reports ns_per_node, which should fall towards a constant as N grows: the
// cost must stay linear in the nodes, however full the lists are.
void tearDown(benchmark::State& state, bool everyNode) {
    using namespace engine;
    Director& d = Director::instance();
    d.reset();
    const int nodes = static_cast<int>(state.range(0));
    const int holders = everyNode ? nodes : 3000;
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
                if (index >= holders) continue;
                switch (everyNode ? index % 3 : index / 1000) {
                case 0: n->schedule([](float) {}, 1.0f, "tick"); break;
                case 1: n->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0}))); break;
                default: d.getTouchDispatcher().addListener(TouchListener::create(), n); break;
                }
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

void BM_TearDownScene(benchmark::State& state) { tearDown(state, false); }
BENCHMARK(BM_TearDownScene)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TearDownBusyScene(benchmark::State& state) { tearDown(state, true); }
BENCHMARK(BM_TearDownBusyScene)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
