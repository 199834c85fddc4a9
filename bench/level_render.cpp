// The largest level of the campaign drawn as the game draws it, at 1280 x 720 from the player's
// start: engine step, the scene's cameras, the HUD and the touch controls through the display,
// the GPU finished. Under Mesa's llvmpipe this is the software-rendering budget: median under
// 16 ms. Counters: median and 95th-percentile frame milliseconds, draw calls. Runs with no
// display through SDL's offscreen driver, at render scales of 100, 75 and 50 %.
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

void BM_LargestLevelFrame(benchmark::State& state) {
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({std::nullopt, 1});
    if (!runtime.openStore(data)) throw std::runtime_error("no store in " + data.string());
    sl::GlobalValue::SetSelectedLevel(kLargestLevel);
    sl::GlobalValue::Set(*sl::GlobalValue::FindFloatSetting(sl::GlobalValue::RenderScaleString),
                         static_cast<float>(state.range(0)) / 100.f);
    sl::Engine engine;
    sl::Display::Options options;
    options.settings.size = {1280, 720};
    options.allowOffscreen = true;
    options.forceOffscreen = true;
    sl::Display display(engine, options);
    engine.scenes().load("GamePlay");
    // Past the load and the first wave's release, so its soldiers are on screen.
    for (int i = 0; i < 150; ++i) engine.step(1.0 / 60.0);
    timeFrames(state, [](int) {}, [&] {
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
// Argument: the render scale in percent.
BENCHMARK(BM_LargestLevelFrame)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

#include "QuietBenchmarkMain.h"
