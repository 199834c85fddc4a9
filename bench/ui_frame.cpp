// The UI's cost per frame on a busy 1280 x 720 screen: a level-selection-like canvas of 40
// picture buttons, each with a label, a darkening strip and three star images, plus a title, a
// slider and a full-screen scope overlay. BM_UiPointer is the headless part every frame pays
// (hover, presses, the input's pointer blocker); BM_UiDraw adds the Dear ImGui drawing under
// SDL's offscreen driver, the GPU finished. Targets: pointer handling under 0.2 ms, drawing
// under 5 ms on Mesa's llvmpipe (most of it is filling the full-screen background and scope).
// BM_UiDrawScreen draws the UI alone of the shipped screens a player meets: the level list
// (argument 0) and a level's HUD (1), and the same HUD through the scope (2). Target: under 2 ms
// with LP_NUM_THREADS=2 on 2 CPUs, beyond BM_NoUiFrame's clear and present.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "FrameTimes.h"
#include "ScratchFolder.h"
#include "app/GameRuntime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputService.h"
#include "platform/render/Window.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiRegistration.h"

namespace {

using Json = nlohmann::json;

Json rect(float x, float y, float w, float h) {
  return {{"type", "RectTransform"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
          {"pivot", {0, 0}},         {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

Json fill() { return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

Json busyScreen() {
  Json widgets = Json::array();
  widgets.push_back(
      {{"name", "Background"}, {"components", {fill(), {{"type", "UiImage"}, {"color", {0.1, 0.1, 0.1, 1}}}}}});
  widgets.push_back(
      {{"name", "Title"},
       {"components",
        {rect(340, 640, 600, 60),
         {{"type", "Text"}, {"text", "SELECT LEVEL"}, {"fontSize", 48}, {"alignment", "MiddleCenter"}}}}});
  const char* sprites[] = {"Circle", "Ring", "Star", "Tick"};
  for (int i = 0; i < 40; ++i) {
    const float x = 20.f + float(i % 8) * 155.f, y = 60.f + float(i / 8) * 110.f;
    Json stars = Json::array();
    for (int s = 0; s < 3; ++s)
      stars.push_back({{"name", "Star"},
                       {"components",
                        {rect(100.f - float(s) * 24.f, 70.f, 22, 22),
                         {{"type", "UiImage"}, {"sprite", sprites[(i + s) % 4]}, {"color", {1, 0.8, 0.2, 1}}}}}});
    stars.push_back({{"name", "Strip"},
                     {"components", {rect(0, 0, 145, 26), {{"type", "UiImage"}, {"color", {0, 0, 0, 0.5}}}}},
                     {"children",
                      {{{"name", "Name"},
                        {"components",
                         {fill(),
                          {{"type", "Text"},
                           {"text", "Level " + std::to_string(i + 1)},
                           {"fontSize", 20},
                           {"alignment", "MiddleCenter"}}}}}}}});
    widgets.push_back(
        {{"name", "Level"},
         {"components",
          {rect(x, y, 145, 100), {{"type", "UiImage"}, {"color", {0.3, 0.5, 0.8, 1}}}, {{"type", "Button"}}}},
         {"children", stars}});
  }
  widgets.push_back({{"name", "Zoom"}, {"components", {rect(340, 20, 600, 24), {{"type", "Slider"}, {"value", 0.4}}}}});
  widgets.push_back({{"name", "Scope"},
                     {"components", {fill(), {{"type", "UiImage"}, {"sprite", "Scope"}, {"preserveAspect", true}}}}});
  return {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", widgets}}}}};
}

// The pointer sweeps across the buttons, pressing and letting go now and then.
void movePointer(sl::InputService& input, int frame) {
  input.setPointer({float(frame * 7 % 1280), float(frame * 3 % 720)});
  if (frame % 30 == 0) input.setMouseButton(0, true);
  if (frame % 30 == 5) input.setMouseButton(0, false);
}

// A 1280 x 720 window in SDL's offscreen driver, without vsync.
sl::WindowOptions offscreenWindow() {
  sl::WindowOptions options;
  options.size = {1280, 720};
  options.vsync = false;
  options.allowOffscreen = true;
  return options;
}

// One frame of the UI alone over a cleared picture, the GPU finished.
void drawUiFrame(sl::Window& window, sl::UiDrawer& drawer, sl::Engine& engine) {
  window.pollEvents();
  window.beginFrame();
  glClear(GL_COLOR_BUFFER_BIT);
  drawer.drawFrame(engine, window.drawableSize());
  window.endFrame();
  glFinish();
  window.present();
}

void BM_UiPointer(benchmark::State& state) {
  sl::registerUiComponents();
  sl::Engine engine;
  engine.scenes().loadFromJson("Busy", busyScreen());
  sl::InputService& input = engine.service<sl::InputService>();
  timeFrames(
      state, [&](int frame) { movePointer(input, frame); }, [&] { engine.step(1.0 / 60.0); });
}

void BM_UiDraw(benchmark::State& state) {
  sl::registerUiComponents();
  sl::Window window(offscreenWindow());
  sl::UiDrawer drawer;
  drawer.init();
  {
    sl::Engine engine;
    engine.scenes().loadFromJson("Busy", busyScreen());
    sl::InputService& input = engine.service<sl::InputService>();
    input.setScreenSize(window.size());
    timeFrames(
        state, [&](int frame) { movePointer(input, frame); },
        [&] {
          engine.step(1.0 / 60.0);
          drawUiFrame(window, drawer, engine);
        });
    state.SetLabel(window.glDescription());
  }
  drawer.shutdown();
}

void BM_UiDrawScreen(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  const std::filesystem::path data = makeFolder();
  {
    sl::GameRuntime runtime({std::nullopt, 1});
    if (!runtime.openStore(data)) throw std::runtime_error("no store in " + data.string());
    sl::Window window(offscreenWindow());
    sl::UiDrawer drawer;
    drawer.init();
    {
      sl::Engine engine;
      engine.service<sl::InputService>().setScreenSize(window.size());
      engine.scenes().load(screen == 0 ? "LevelSelection" : "GamePlay");
      // Past the level's start and the first wave's release.
      for (int i = 0; i < 150; ++i) engine.step(1.0 / 60.0);
      if (screen == 2) {
        sl::GameObject* scope = engine.findAny("scopeImage");
        if (!scope) {
          state.SkipWithError("no scopeImage in GamePlay");
          return;
        }
        scope->setActive(true);
      }
      timeFrames(
          state, [&](int) { engine.step(1.0 / 60.0); }, [&] { drawUiFrame(window, drawer, engine); });
      state.SetLabel(window.glDescription());
    }
    drawer.shutdown();
  }
  std::filesystem::remove_all(data);
}

// The same frame with no UI at all: the clear, the finish and the present every UI frame above
// pays. A screen's UI costs its time less this.
void BM_NoUiFrame(benchmark::State& state) {
  sl::Window window(offscreenWindow());
  sl::UiDrawer drawer;
  drawer.init();
  {
    sl::Engine engine;
    timeFrames(
        state, [](int) {}, [&] { drawUiFrame(window, drawer, engine); });
  }
  drawer.shutdown();
}

}  // namespace

BENCHMARK(BM_NoUiFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UiDrawScreen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UiPointer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
#include "QuietBenchmarkMain.h"
