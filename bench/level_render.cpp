// The largest level of the campaign (and then each of the others) drawn as the game draws it, at
// 1280 x 720 from the player's start: engine step, the scene's cameras, the HUD and the touch controls through the
// display, the GPU finished. Under Mesa's llvmpipe this is the software-rendering budget: median under 16 ms. Counters:
// median and 95th-percentile frame milliseconds, draw calls. Runs with no display through SDL's offscreen driver; the
// largest level also at render scales of 75 and 50 %.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <filesystem>
#include <stdexcept>

#include "FrameTimes.h"
#include "ScratchFolder.h"
#include "app/Display.h"
#include "app/GameRuntime.h"
#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderService.h"

namespace {

// Rooftop Run: the most drawn objects (its blocks' windows) of the ten levels.
constexpr int kLargestLevel = 1;

// Arguments: the level, and the render scale in percent.
void BM_LevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({std::nullopt, 1});
    if (!runtime.openStore(data)) throw std::runtime_error("no store in " + data.string());
    sl::GlobalValue::SetSelectedLevel(level);
    sl::GlobalValue::Set(*sl::GlobalValue::FindFloatSetting(sl::GlobalValue::RenderScaleString),
                         static_cast<float>(state.range(1)) / 100.f);
    sl::Engine engine;
    sl::Display::Options options;
    options.settings.size = {1280, 720};
    options.allowOffscreen = true;
    options.forceOffscreen = true;
    sl::Display display(engine, options);
    engine.scenes().load("GamePlay");
    // Past the load and the first wave's release, so its soldiers are on screen.
    for (int i = 0; i < 150; ++i) engine.step(1.0 / 60.0);
    timeFrames(
        state, [](int) {},
        [&] {
          engine.step(1.0 / 60.0);
          display.draw();
          glFinish();
          display.present();
        });
    state.counters["draw_calls"] = engine.service<sl::RenderService>().frameStats().drawCalls();
    state.SetLabel(display.window().glDescription());
  }
  std::filesystem::remove_all(data);
}
// The largest level at three render scales, then every level at full scale.
BENCHMARK(BM_LevelFrame)
    ->Args({kLargestLevel, 100})
    ->Args({kLargestLevel, 75})
    ->Args({kLargestLevel, 50})
    ->ArgsProduct({{0, 2, 3, 4, 5, 6, 7, 8, 9}, {100}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

#include "QuietBenchmarkMain.h"
