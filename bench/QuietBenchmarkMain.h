#pragma once
// The main of every benchmark program: the engine's log stays off stderr, where it would break
// up the benchmark table.
#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  sl::Log::setEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
