// Settings store: the cost of the game's write-and-flush pattern.
// The database goes in a fresh folder under $STORE_BENCH_DIR (default: the
// system temporary folder), which should be on the same disk as the game's data.
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("STORE_BENCH_DIR");
        dir_ = fs::path(base ? base : fs::temp_directory_path().string()) / ("store_bench_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~BenchFolder() {
        engine::SettingsStore::instance().close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string db() const { return (dir_ / "settings.db").string(); }

private:
    fs::path dir_;
};

double percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    size_t k = static_cast<size_t>(p * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

void report(benchmark::State& state, std::vector<double>& micros) {
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}

// One int set and flushed, as every profile setter does. The value changes each
// time: writing the same value again would leave the flush nothing to do.
void BM_SetFlushOneInt(benchmark::State& state) {
    BenchFolder folder;
    auto& store = engine::SettingsStore::instance();
    if (!store.open(folder.db())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // A profile-sized file, so the write lands in a realistic tree.
    for (int i = 0; i < 250; ++i) store.setIntegerForKey("KEY" + std::to_string(i), i);
    store.flush();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        store.setIntegerForKey("COIN_NUM", ++value);
        bool ok = store.flush();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(ok);
    }
    report(state, micros);
}
BENCHMARK(BM_SetFlushOneInt);

// The profile's first-game reset: 218 setter calls in a row, each one flushed.
void BM_Reset218(benchmark::State& state) {
    BenchFolder folder;
    auto& store = engine::SettingsStore::instance();
    if (!store.open(folder.db())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 218; ++i) keys.push_back("RESET_KEY" + std::to_string(i));
    std::vector<double> micros;
    int round = 0;
    for (auto _ : state) {
        ++round;
        auto start = Clock::now();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Alternate the values so each round really writes.
            if (i % 3 == 0) store.setBoolForKey(keys[i], round % 2 == 0);
            else store.setIntegerForKey(keys[i], round * 1000 + static_cast<int>(i));
            store.flush();
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    report(state, micros);
}
BENCHMARK(BM_Reset218)->Unit(benchmark::kMillisecond);

// What the top bar does every frame: reads from memory.
void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    auto& store = engine::SettingsStore::instance();
    if (!store.open(folder.db())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 250; ++i) store.setIntegerForKey("KEY" + std::to_string(i), i);
    store.flush();
    const std::string key = "KEY125";
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey(key, 0));
}
BENCHMARK(BM_GetInt);

// The same with a literal key, as the profile's getters pass it: the lives the
// hub shows are read like this every frame.
void BM_GetIntLiteralKey(benchmark::State& state) {
    BenchFolder folder;
    auto& store = engine::SettingsStore::instance();
    if (!store.open(folder.db())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 250; ++i) store.setIntegerForKey("KEY" + std::to_string(i), i);
    store.setIntegerForKey("LIFE_COUNT", 5);
    store.flush();
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("LIFE_COUNT", 0));
}
BENCHMARK(BM_GetIntLiteralKey);

} // namespace

BENCHMARK_MAIN();
