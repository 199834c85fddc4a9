// The persistent store: a get must stay far below a frame's budget (target under 5 µs); a set
// commits with a full sync to disk, so its cost is the device's sync time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "ScratchFolder.h"
#include "platform/store/KeyValueStore.h"

namespace {

struct BenchStore {
  std::filesystem::path folder = makeFolder();
  std::unique_ptr<sl::KeyValueStore> store = sl::KeyValueStore::open(folder / "prefs.sqlite3");

  BenchStore() {
    if (!store) throw std::runtime_error("no store in " + folder.string());
    // A store the size a long-played install reaches: every level and character record.
    for (int i = 0; i < 200; ++i) {
      store->setInt("Level" + std::to_string(i), 1);
      store->setInt("LevelCompleted" + std::to_string(i), 1);
      store->setInt("Gun" + std::to_string(i), 1);
    }
    store->setInt("TotalCoins", 1250);
    store->setFloat("GameMusic", 1.0f);
    store->setString("Name", "Ghost");
    store->checkpoint();
  }

  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
};

void BM_StoreGetInt(benchmark::State& state) {
  BenchStore b;
  const std::string key = "TotalCoins";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetFloat(benchmark::State& state) {
  BenchStore b;
  const std::string key = "GameMusic";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getFloat(key));
}
BENCHMARK(BM_StoreGetFloat);

void BM_StoreGetString(benchmark::State& state) {
  BenchStore b;
  const std::string key = "Name";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getString(key));
}
BENCHMARK(BM_StoreGetString);

void BM_StoreGetMissing(benchmark::State& state) {
  BenchStore b;
  const std::string key = "Level999";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key));
}
BENCHMARK(BM_StoreGetMissing);

// Reads after many commits since the last checkpoint go through the write-ahead log's index.
void BM_StoreGetIntWithLongLog(benchmark::State& state) {
  BenchStore b;
  for (int i = 0; i < 1000; ++i) b.store->setInt("TotalCoins", i);
  const std::string key = "TotalCoins";
  for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key));
}
BENCHMARK(BM_StoreGetIntWithLongLog);

void BM_StoreSetInt(benchmark::State& state) {
  BenchStore b;
  const std::string key = "TotalCoins";
  int value = 0;
  for (auto _ : state) b.store->setInt(key, ++value);
}
BENCHMARK(BM_StoreSetInt)->UseRealTime();

// What a scene load pays: the checkpoint after a scene's worth of sets (20 commits).
void BM_StoreCheckpointAfter20Sets(benchmark::State& state) {
  BenchStore b;
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 20; ++i) b.store->setInt("Level" + std::to_string(i), ++value);
    state.ResumeTiming();
    b.store->checkpoint();
  }
}
BENCHMARK(BM_StoreCheckpointAfter20Sets)->UseRealTime();

}  // namespace

#include "QuietBenchmarkMain.h"
