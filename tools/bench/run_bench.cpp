// One frame of a run: Director::mainLoop of an adventure run on the longest
// sample level with six pets, after the intro and the target card, with
// everything a run has so far. Reports the median and the 99th percentile per frame.
//
// Without a player the hero would meet the first hole; it runs on a long
// timed sprint instead, which keeps the course moving to its end (and is one
// of the busier frames a run can have). A run that ends or stops is replaced
// by a new one outside the timed frames.
#include "app/AppDelegate.h"
#include "app/GamedataUI.h"
#include "app/Global.h"
#include "course/GameCoin.h"
#include "course/GameEnemyList.h"
#include "course/GameObstacle.h"
#include "course/tables/CoinLoad.h"
#include "course/tables/LevelLoad.h"
#include "course/tables/ObstacleLoad.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "hero/Boss.h"
#include "hero/Bullet.h"
#include "hero/GameBullet.h"
#include "hero/Hero.h"
#include "hero/HeroBuff.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "runui/GameUiLayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// The level with the greatest length in the bundled level table.
int longestLevel() {
    int level = 1;
    int longest = -1;
    for (LevelBase* row : LevelLoad::sharedDataRead()->getDataVector()) {
        if (row->levelId > 0 && row->levelDistance > longest) {
            longest = row->levelDistance;
            level = row->levelId;
        }
    }
    return level;
}

void tap() {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.dispatch(engine::TouchPhase::Began, {400, 240});
    touches.dispatch(engine::TouchPhase::Ended, {400, 240});
}

// A new run of the level, skipped, released and sprinting.
void startRun(int level) {
    engine::Director& director = engine::Director::instance();
    Global* global = Global::getInstance();
    global->setLevelId(level);
    global->setGameMode(Adventure);
    // A full set of pets: four runners and two flyers.
    for (int slot = 0; slot < 6; ++slot) global->petSlot[slot] = slot;
    director.replaceScene(GameScene::create());
    director.mainLoop(kFrame);
    tap();
    tap();
    for (int i = 0; i < 31; ++i) director.mainLoop(kFrame);
    if (Hero* hero = global->hero) hero->addHeroBuff(1, -1, 100000);
}

bool running() {
    GameScene* scene = Global::getInstance()->gameScene;
    GameLayer* layer = Global::getInstance()->gameLayer;
    return scene && layer && !scene->getGamePause() && !layer->getMapEnd();
}

// The world a run benchmark runs in: a fresh save folder, the bundled
// assets, the run's screens and the level table; gone again at the end.
class BenchWorld {
public:
    explicit BenchWorld(const std::string& name)
        : dir_(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        engine::setLogQuiet(true);
        fs::create_directories(dir_);
        engine::Director::instance().reset();
        engine::FileUtils::instance().setWritablePath(dir_.string());
        engine::FileUtils::instance().setAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::SettingsStore::instance().open((dir_ / "settings.db").string());
        AppDelegate::registerRunScreens();
        engine::Director::instance().runWithScene(engine::Scene::create());
        LevelLoad::sharedDataRead()->loadJson();
    }
    ~BenchWorld() {
        engine::Director::instance().reset();
        engine::SettingsStore::instance().close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

private:
    fs::path dir_;
};

// Every map of a table given one dense list of tiles (kinds 0 to kinds - 1 in
// turn, gap points apart), and given its own lists back afterwards.
template <class Table, class Row, std::string Row::*Tiles, std::string Row::*Gaps>
class DenseMaps {
public:
    DenseMaps(int count, int kinds, int gap) {
        Table* table = Table::sharedDataRead();
        table->loadJson();
        std::string tiles = "{";
        std::string gaps = "{";
        for (int i = 0; i < count; ++i) {
            if (i) {
                tiles += ',';
                gaps += ',';
            }
            tiles += std::to_string(i % kinds);
            gaps += std::to_string(gap);
        }
        tiles += "}";
        gaps += "}";
        for (Row* map : table->getDataVector()) {
            saved.emplace_back(map->*Tiles, map->*Gaps);
            map->*Tiles = tiles;
            map->*Gaps = gaps;
        }
    }
    ~DenseMaps() {
        size_t i = 0;
        for (Row* map : Table::sharedDataRead()->getDataVector()) {
            if (i >= saved.size()) break;
            map->*Tiles = saved[i].first;
            map->*Gaps = saved[i].second;
            ++i;
        }
    }
    DenseMaps(const DenseMaps&) = delete;
    DenseMaps& operator=(const DenseMaps&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> saved;
};

// The sky-obstacle maps: 200 obstacles of the three kinds, 20 points apart.
class DenseSkyObstacles
    : public DenseMaps<ObstacleLoad, ObstacleBase, &ObstacleBase::obstacleTileId, &ObstacleBase::obstacleTileLength> {
public:
    DenseSkyObstacles() : DenseMaps(200, 3, 20) {}
};

void runFrames(benchmark::State& state, bool skyObstacles) {
    const BenchWorld world("run_bench_");
    const int level = longestLevel();
    std::unique_ptr<DenseSkyObstacles> dense;
    if (skyObstacles) dense = std::make_unique<DenseSkyObstacles>();

    std::vector<double> micros;
    double obstacles = 0;
    int runs = 1;
    startRun(level);
    for (auto _ : state) {
        if (!running()) {
            state.PauseTiming();
            startRun(level);
            ++runs;
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        engine::Director::instance().mainLoop(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (GameObstacle* layer = Global::getInstance()->gameObstacle) obstacles += layer->getObstacleCount();
    }
    state.counters["level"] = level;
    state.counters["runs"] = runs;
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["obstacles"] = micros.empty() ? 0 : obstacles / static_cast<double>(micros.size());
    state.counters["pets"] = static_cast<double>(Global::getInstance()->pets.size());
}

// One Hero::update on a busy frame: the hero runs on the ground as a giant
// with a shield and a ladder among a screen of sky obstacles, so every probe
// walks the ground and the obstacles. The rest of the frame runs untimed; the
// hero's own scheduled update is taken off so it moves once per frame.
void heroUpdates(benchmark::State& state) {
    const BenchWorld world("run_bench_hero_");
    const int level = longestLevel();
    DenseSkyObstacles dense;

    auto begin = [level] {
        startRun(level);
        Hero* hero = Global::getInstance()->hero;
        if (!hero) return;
        if (HeroBuff* sprint = hero->getHeroBuff(BuffSprint)) sprint->heroBuffOver();
        hero->addHeroBuff(BuffGiant, -1, 100000);
        hero->addHeroBuff(BuffShield, -1, -1);
        hero->addHeroBuff(BuffLadder, -1, 100000);
        hero->unscheduleUpdate();
    };
    std::vector<double> nanos;
    double obstacles = 0;
    int runs = 1;
    begin();
    for (auto _ : state) {
        state.PauseTiming();
        if (!running() || !Global::getInstance()->hero) {
            begin();
            ++runs;
        }
        engine::Director::instance().mainLoop(kFrame);
        Hero* hero = Global::getInstance()->hero;
        state.ResumeTiming();
        if (!hero) continue;
        const auto start = Clock::now();
        hero->update(static_cast<float>(kFrame));
        nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        if (GameObstacle* layer = Global::getInstance()->gameObstacle) obstacles += layer->getObstacleCount();
    }
    state.counters["runs"] = runs;
    state.counters["median_ns"] = nanos.empty() ? 0 : percentile(nanos, 0.5);
    state.counters["p99_ns"] = nanos.empty() ? 0 : percentile(nanos, 0.99);
    state.counters["obstacles"] = nanos.empty() ? 0 : obstacles / static_cast<double>(nanos.size());
}

// A frame of the frenzy's monster waves: the run goes on sprinting with the
// frenzy flag on, and the monster layer adds its columns of 7 or 9 monsters
// every 0.5 to 1 s; they cross the screen at twice the scroll step and leave
// one a frame. Nothing else is laid meanwhile, as in the frenzy.
void monsterWaveFrames(benchmark::State& state) {
    const BenchWorld world("run_bench_wave_");
    const int level = longestLevel();

    auto begin = [level] {
        startRun(level);
        Global* global = Global::getInstance();
        // The frenzy's own scroll force: the columns stay longest on screen.
        if (global->gameLayer) {
            global->gameLayer->setCrazyBlasting(true);
            global->gameLayer->setMapDrivingForce(-450);
        }
        if (global->gameEnemyList) global->gameEnemyList->crazyBlastingRefreshEnemy();
        // Into the waves before timing: the screen fills within 2 s.
        for (int i = 0; i < 120; ++i) engine::Director::instance().mainLoop(kFrame);
    };
    std::vector<double> micros;
    double monsters = 0;
    int runs = 1;
    begin();
    for (auto _ : state) {
        if (!running()) {
            state.PauseTiming();
            begin();
            ++runs;
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        engine::Director::instance().mainLoop(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (GameEnemyList* layer = Global::getInstance()->gameEnemyList) monsters += layer->getEnemyCount();
    }
    state.counters["runs"] = runs;
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["monsters"] = micros.empty() ? 0 : monsters / static_cast<double>(micros.size());
}

// The coin maps: 400 coins of the twelve kinds, 16 points apart: a full
// screen of coins from the first frame to the map's end.
class DenseCoins : public DenseMaps<CoinLoad, CoinBase, &CoinBase::coinTileId, &CoinBase::coinTileLength> {
public:
    DenseCoins() : DenseMaps(400, 12, 16) {}
};

// A frame of a full screen of coins under the magnet: every coin left of
// 0.8 x W is pulled 35 points a frame at the sprinting hero, taken on
// arrival, and replaced from the right as the course scrolls.
void coinMagnetFrames(benchmark::State& state) {
    const BenchWorld world("run_bench_coins_");
    const int level = longestLevel();
    DenseCoins dense;

    auto begin = [level] {
        // The run before must be gone first: a run scene unregisters the
        // run's armatures when it is destroyed, also those its successor
        // has just registered.
        engine::Director::instance().replaceScene(engine::Scene::create());
        engine::Director::instance().mainLoop(kFrame);
        startRun(level);
        if (Hero* hero = Global::getInstance()->hero) hero->addHeroBuff(BuffMagnet, -1, 100000);
        // The pull under way before timing.
        for (int i = 0; i < 30; ++i) engine::Director::instance().mainLoop(kFrame);
    };
    std::vector<double> micros;
    double coins = 0;
    int runs = 1;
    begin();
    for (auto _ : state) {
        if (!running()) {
            state.PauseTiming();
            begin();
            ++runs;
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        engine::Director::instance().mainLoop(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (GameCoin* layer = Global::getInstance()->gameCoin) coins += static_cast<double>(layer->getCoins().size());
    }
    state.counters["runs"] = runs;
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["coins"] = micros.empty() ? 0 : coins / static_cast<double>(micros.size());
}

// The busiest frame a run has: a boss level (boss kind 3, kept alive) with
// six pets and a screen of shots: the pets' homing shots topped up to 24,
// their six slay beams turning toward the boss, and 10 of the boss's flying
// shots topped up across the screen. The hero sprints, so shots that reach it
// blow instead of ending the run.
void bossFrames(benchmark::State& state) {
    const BenchWorld world("run_bench_boss_");
    int level = 4;
    for (LevelBase* row : LevelLoad::sharedDataRead()->getDataVector()) {
        if (row->levelType == 1 && row->bossId == 3) level = row->levelId;
    }

    auto topUp = [] {
        Global* global = Global::getInstance();
        GameBullet* bullets = global->gameBullet;
        if (!bullets) return;
        int pet = 0;
        int boss = 0;
        for (const Bullet* b : bullets->getBullets()) {
            if (!b->isVisible()) continue;
            if (b->getBulletId() == BulletPetShot) ++pet;
            if (b->getBulletId() == BulletBossShot) ++boss;
        }
        const engine::Size screen = global->getScreenSize();
        for (int i = pet; i < 24; ++i) {
            bullets->addBullet(BulletPetShot, 0, {static_cast<float>(40 + (i * 37) % 400), static_cast<float>(120 + (i * 53) % 300)}, 1);
        }
        for (int i = boss; i < 10; ++i) {
            Bullet* b = Bullet::createBullet(BulletBossShot, DirectionRight);
            if (!b) break;
            b->setPosition(screen.width - static_cast<float>((i * 71) % 500), 160 + static_cast<float>((i * 29) % 200));
            b->setWarningStop();
            bullets->addChild(b);
        }
    };
    auto begin = [level, topUp] {
        startRun(level);
        Global* global = Global::getInstance();
        if (global->boss) global->boss->setHp(100000000);
        if (GameBullet* bullets = global->gameBullet) {
            for (int slot = 0; slot < 6; ++slot) {
                bullets->addBullet(slot, 0, {150, static_cast<float>(170 + slot * 40)}, 0);
            }
        }
        topUp();
    };
    std::vector<double> micros;
    double shots = 0;
    int runs = 1;
    begin();
    for (auto _ : state) {
        if (!running() || !Global::getInstance()->boss) {
            state.PauseTiming();
            begin();
            ++runs;
            state.ResumeTiming();
        }
        topUp();
        const auto start = Clock::now();
        engine::Director::instance().mainLoop(kFrame);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (GameBullet* bullets = Global::getInstance()->gameBullet) shots += static_cast<double>(bullets->getChildrenCount());
    }
    state.counters["level"] = level;
    state.counters["runs"] = runs;
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["bullets"] = micros.empty() ? 0 : shots / static_cast<double>(micros.size());
    state.counters["pets"] = static_cast<double>(Global::getInstance()->pets.size());
}

// One GameUiLayer::update of an adventure run as it goes on (distance,
// score, mission, bar and distance left). The rest of the frame runs untimed;
// the HUD's own scheduled update is taken off so it shows once per frame.
// Beside it, the plainest code of the same work: the six numbers formatted
// and compared with what was shown.
void hudUpdates(benchmark::State& state) {
    const BenchWorld world("run_bench_hud_");
    const int level = longestLevel();

    auto begin = [level] {
        startRun(level);
        if (GameUiLayer* hud = Global::getInstance()->gameUiLayer) hud->unscheduleUpdate();
    };
    std::vector<double> nanos;
    std::vector<double> plain;
    char shown[6][16] = {};
    int runs = 1;
    begin();
    for (auto _ : state) {
        state.PauseTiming();
        if (!running() || !Global::getInstance()->gameUiLayer) {
            begin();
            ++runs;
        }
        engine::Director::instance().mainLoop(kFrame);
        GameUiLayer* hud = Global::getInstance()->gameUiLayer;
        GameLayer* layer = Global::getInstance()->gameLayer;
        state.ResumeTiming();
        if (!hud || !layer) continue;
        auto start = Clock::now();
        hud->update(0);
        nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());

        start = Clock::now();
        const int values[6] = {layer->getMapDistance(), layer->getGameScore(), Global::getInstance()->getMissionFinishValue(),
                               Global::getInstance()->getMissionResultValue(), layer->getLevelDistance(),
                               layer->getLevelDistance() - layer->getMapDistance()};
        for (int i = 0; i < 6; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", values[i]);
            if (std::strcmp(text, shown[i]) != 0) std::memcpy(shown[i], text, sizeof text);
        }
        benchmark::DoNotOptimize(shown);
        plain.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    state.counters["runs"] = runs;
    state.counters["median_ns"] = nanos.empty() ? 0 : percentile(nanos, 0.5);
    state.counters["p99_ns"] = nanos.empty() ? 0 : percentile(nanos, 0.99);
    state.counters["plain_median_ns"] = plain.empty() ? 0 : percentile(plain, 0.5);
}

void BM_RunFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_RunFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RunFrameSkyObstacles(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_RunFrameSkyObstacles)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_HeroUpdate(benchmark::State& state) { heroUpdates(state); }
BENCHMARK(BM_HeroUpdate)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_HudUpdate(benchmark::State& state) { hudUpdates(state); }
BENCHMARK(BM_HudUpdate)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RunFrameMonsterWave(benchmark::State& state) { monsterWaveFrames(state); }
BENCHMARK(BM_RunFrameMonsterWave)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RunFrameCoinMagnet(benchmark::State& state) { coinMagnetFrames(state); }
BENCHMARK(BM_RunFrameCoinMagnet)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_RunFrameBoss(benchmark::State& state) { bossFrames(state); }
BENCHMARK(BM_RunFrameBoss)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
