// The engine's own cost per frame and per instantiation, without rendering or sound.
// Targets: a frame of 10,000 updating objects plus 1,000 waiting routines under 1 ms on one core;
// instantiating a 50-object template under 50 µs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ScratchFolder.h"
#include "platform/engine/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"

namespace {

using namespace sl;

// What a typical game component does each frame: read time, move its transform a little.
class Drifter : public Component {
public:
  static void reflect(Reflect<Drifter>& r) { r.field("speed", &Drifter::speed).field("target", &Drifter::target); }
  float speed = 0.5f;
  Ref<GameObject> target;
  void onUpdate() override {
    Transform& t = transform();
    t.setLocalPosition(t.localPosition() + glm::vec3(0.f, 0.f, speed * 1e-3f));
  }
};

// A routine that sits in a long wait, as a soldier's decision loop does between its checks.
class Waiter : public Component {
public:
  static void reflect(Reflect<Waiter>&) {}
  void onStart() override { startRoutine(waitLong()); }
  Routine waitLong() {
    for (;;) co_await WaitSeconds{3600.f};
  }
};

void registerOnce() {
  static bool done = [] {
    registerComponent<Drifter>();
    registerComponent<Waiter>();
    return true;
  }();
  (void)done;
}

void BM_FrameOf10000UpdatingObjectsAnd1000WaitingRoutines(benchmark::State& state) {
  registerOnce();
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("Drifter")->addComponent<Drifter>();
  for (int i = 0; i < 1000; ++i) engine.createObject("Waiter")->addComponent<Waiter>();
  engine.step(1.0 / 60.0);  // the starts, so every routine is waiting
  for (auto _ : state) engine.step(1.0 / 60.0);
  state.counters["objects"] = 11000;
}
BENCHMARK(BM_FrameOf10000UpdatingObjectsAnd1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// The same crowd while something is made and another removed each frame (a shot, a spark).
void BM_FrameOf10000UpdatingObjectsWithOneMadeAndOneRemovedEachFrame(benchmark::State& state) {
  registerOnce();
  Engine engine;
  for (int i = 0; i < 10000; ++i) engine.createObject("Drifter")->addComponent<Drifter>();
  engine.step(1.0 / 60.0);
  GameObject* previous = nullptr;
  for (auto _ : state) {
    GameObject* made = engine.createObject("Spark");
    made->addComponent<Drifter>();
    if (previous) engine.destroy(previous);
    previous = made;
    engine.step(1.0 / 60.0);
  }
  state.counters["objects"] = 10001;
}
BENCHMARK(BM_FrameOf10000UpdatingObjectsWithOneMadeAndOneRemovedEachFrame)->Unit(benchmark::kMicrosecond);

// A soldier-sized template: a root with 49 descendants in a few levels, each with a component
// whose reference points inside the tree, so the copy has to remap every one.
std::string partId(int limb, int part) {
  std::string id = "p";
  id += std::to_string(limb);
  id += '_';
  id += std::to_string(part);
  return id;
}

nlohmann::json fiftyObjectTemplate() {
  nlohmann::json children = nlohmann::json::array();
  for (int limb = 0; limb < 7; ++limb) {
    nlohmann::json parts = nlohmann::json::array();
    for (int part = 0; part < 6; ++part)
      parts.push_back({{"id", partId(limb, part)},
                       {"name", "Part"},
                       {"position", {0.1 * part, 0.2, 0}},
                       {"components", {{{"type", "Drifter"}, {"target", "root"}}}}});
    children.push_back({{"id", "limb" + std::to_string(limb)},
                        {"name", "Limb" + std::to_string(limb)},
                        {"components", {{{"type", "Drifter"}, {"target", partId(limb, 0)}}}},
                        {"children", parts}});
  }
  return {{"id", "root"},
          {"name", "Soldier"},
          {"components", {{{"type", "Drifter"}, {"speed", 1.0}}}},
          {"children", children}};
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
  registerOnce();
  std::filesystem::path folder = makeFolder();
  std::filesystem::create_directories(folder / "templates");
  std::ofstream(folder / "templates" / "Soldier.json") << fiftyObjectTemplate().dump();
  Content::setDirectory(folder);
  {
    Engine engine;
    Template soldier = Template::load("Soldier");
    const size_t before = engine.objects().size();
    engine.instantiate(soldier);
    state.counters["objects per copy"] = double(engine.objects().size() - before);
    int made = 1;
    for (auto _ : state) {
      benchmark::DoNotOptimize(engine.instantiate(soldier));
      if (++made == 200) {  // keep the scene at a realistic size: clear the copies off the clock
        state.PauseTiming();
        for (GameObject* root : engine.roots()) engine.destroy(root);
        engine.step(1.0 / 60.0);
        made = 0;
        state.ResumeTiming();
      }
    }
  }
  Content::clearCaches();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
