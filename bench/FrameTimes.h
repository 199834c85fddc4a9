#pragma once
// Frame-time benchmarks report what a player feels, the median and the 95th-percentile frame,
// rather than Google Benchmark's mean per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// One frame per iteration: `prepare(i)` runs untimed, then `frame()` is timed. Sets the counters
// median_ms and p95_ms.
template <class Prepare, class Frame>
void timeFrames(benchmark::State& state, Prepare&& prepare, Frame&& frame) {
  std::vector<double> ms;
  int index = 0;
  for (auto _ : state) {
    prepare(index++);
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}
