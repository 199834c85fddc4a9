// One whole frame at 1280 x 720: engine step, 400 boxes and 30 posed soldiers drawn through
// the render service (sun with shadows, fog, sky), the GPU finished. Under Mesa's llvmpipe this
// is the software-rendering budget. Counters: median and 95th-percentile frame milliseconds and
// draw calls. Runs with no display through SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "FrameTimes.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/engine/Engine.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderService.h"
#include "platform/render/Window.h"

namespace {

constexpr int kBoxes = 400;
constexpr int kSoldiers = 30;

sl::GameObject* object(sl::Engine& engine, const char* name, glm::vec3 position, glm::vec3 scale = glm::vec3(1.f)) {
  sl::GameObject* o = engine.createObject(name);
  o->transform().setPosition(position);
  o->transform().setLocalScale(scale);
  return o;
}

// The shadows flag is all that differs between the two runs, so the gap between their times is the
// cost of the sun's shadows.
void buildScene(sl::Engine& engine, bool shadows) {
  sl::GameObject* eye = object(engine, "Camera", {0, 9, -32});
  eye->transform().setEulerAngles({16, 0, 0});
  eye->addComponent<sl::Camera>()->farClip = 400;
  sl::GameObject* sun = object(engine, "Sun", {0, 0, 0});
  sun->transform().setEulerAngles({50, -30, 0});
  sun->addComponent<sl::Light>()->shadows = shadows;
  auto* air = object(engine, "Atmosphere", {0, 0, 0})->addComponent<sl::Atmosphere>();
  air->fog = true;
  air->fogStart = 60;
  air->fogEnd = 250;

  auto ground = std::make_shared<sl::Material>("Ground", sl::ShaderKind::Lit, glm::vec4(0.42f, 0.45f, 0.33f, 1));
  auto* plane = object(engine, "Ground", {0, 0, 0}, {12, 1, 12})->addComponent<sl::MeshRenderer>();
  plane->mesh = sl::PrimitiveType::Plane;
  plane->setSharedMaterial(ground);

  const glm::vec4 tints[] = {
      {0.62f, 0.58f, 0.50f, 1}, {0.48f, 0.40f, 0.33f, 1}, {0.55f, 0.56f, 0.58f, 1}, {0.70f, 0.66f, 0.55f, 1}};
  std::vector<std::shared_ptr<sl::Material>> walls;
  for (const glm::vec4& tint : tints)
    walls.push_back(std::make_shared<sl::Material>("Wall", sl::ShaderKind::Lit, tint));
  for (int i = 0; i < kBoxes; ++i) {
    // Twenty columns and twenty rows, 5 units apart. Columns are centred on x = 0, from -47.5 to
    // 47.5, and rows run from z = 0 back to 95.
    const int gx = i % 20, gz = i / 20;
    // Heights go through 1 to 5: box 1 gives 7 % 5 = 2, so 3 units. Half of that as y stands the
    // box on the ground.
    const float height = 1.f + float((i * 7) % 5);
    auto* box = object(engine, "Box", {(float(gx) - 9.5f) * 5.f, height * 0.5f, float(gz) * 5.f}, {2.f, height, 2.f})
                    ->addComponent<sl::MeshRenderer>();
    // Four materials are shared in turn, 100 boxes to each.
    box->setSharedMaterial(walls[static_cast<std::size_t>(i) % walls.size()]);
  }
  const sl::PoseState states[] = {sl::PoseState::Idle, sl::PoseState::Walk, sl::PoseState::Run, sl::PoseState::Attack,
                                  sl::PoseState::Dead};
  for (int i = 0; i < kSoldiers; ++i) {
    // Three rows of ten at z = -14, -8 and -2, between the camera and the first row of boxes.
    const int column = i % 10, row = i / 10;
    sl::GameObject* soldier =
        object(engine, "Soldier", {(float(column) - 4.5f) * 4.f + 2.5f, 0, float(row) * 6.f - 14.f});
    soldier->transform().setEulerAngles({0, float(i * 37 % 360), 0});
    auto* model = soldier->addComponent<sl::CharacterModel>();
    // Six soldiers share each state, but the second value differs, so they are not copies:
    // soldiers 0 and 5 are both idle, at 0 and 0.65.
    model->setPose(states[i % 5], float(i) * 0.13f);
  }
}

void BM_RenderFrame(benchmark::State& state) {
  sl::registerRenderComponents();
  sl::registerAnimComponents();
  sl::WindowOptions options;
  options.size = {1280, 720};
  // With vsync on, presenting could wait for the display and the times would show its refresh
  // rate.
  options.vsync = false;
  options.allowOffscreen = true;
  options.ui = false;
  // Created before the engine, so it is destroyed after it and outlives the render service.
  sl::Window window(options);
  sl::Engine engine;
  buildScene(engine, state.range(0) != 0);
  sl::RenderService& render = engine.service<sl::RenderService>();

  timeFrames(
      state, [](int) {},
      [&] {
        engine.step(1.0 / 60.0);
        window.beginFrame();
        render.draw(window);
        window.endFrame();
        // Waits until the GL commands are done. Without it the frame time could cover little more
        // than queuing them.
        glFinish();
        window.present();
      });
  // Taken from the last frame drawn, not averaged.
  state.counters["draw_calls"] = render.frameStats().drawCalls();
  state.SetLabel(window.glDescription());
}

}  // namespace

// Real time is used because drawing may run on the GPU or on other threads, which this thread's
// CPU time would miss.
BENCHMARK(BM_RenderFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
#include "QuietBenchmarkMain.h"
