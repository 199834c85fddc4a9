// Adding and removing many sound sources at once (a firefight's one-shots, a level unloading).
// Target: linear in the number of sources; 4,000 come and go in well under 10 ms on one core.
#include <benchmark/benchmark.h>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace {

using namespace sl;

void BM_SourcesComeAndGo(benchmark::State& state) {
  registerAudioComponents();
  Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
      objects.push_back(engine.createObject("Source"));
      objects.back()->addComponent<AudioSource>();
    }
    for (GameObject* object : objects) engine.destroy(object);
    engine.step(1.0 / 60.0);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_SourcesComeAndGo)->RangeMultiplier(4)->Range(250, 4000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
