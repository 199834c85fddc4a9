// The physics service's per-frame sync of colliders with their objects, in a scene shaped like
// "GamePlay": ten levels 400 units apart, each a root with buildings under it and boxes under
// those (600 static colliders), plus 30 soldiers' capsules on root objects. Frames where nothing
// moved, where the soldiers moved, and where a whole level moved (its colliders all resync).
// Targets: a still frame under 20 µs; one with the soldiers walking under 60 µs.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

constexpr int kLevels = 10, kBuildings = 6, kBoxesPerBuilding = 10, kSoldiers = 30;

struct Scene {
  std::vector<sl::GameObject*> levels;
  std::vector<sl::GameObject*> soldiers;
};

Scene build(sl::Engine& engine) {
  Scene scene;
  for (int l = 0; l < kLevels; ++l) {
    sl::GameObject* level = engine.createObject("Level");
    level->transform().setPosition({400.f * float(l), 0.f, 0.f});
    scene.levels.push_back(level);
    for (int b = 0; b < kBuildings; ++b) {
      sl::GameObject* building = engine.createObject("Building");
      building->transform().setParent(&level->transform(), false);
      building->transform().setLocalPosition({20.f * float(b), 0.f, 10.f});
      building->transform().setLocalEulerAngles({0.f, 15.f * float(b), 0.f});
      for (int w = 0; w < kBoxesPerBuilding; ++w) {
        sl::GameObject* wall = engine.createObject("Wall");
        wall->transform().setParent(&building->transform(), false);
        wall->transform().setLocalPosition({float(w % 5), float(w / 5) * 3.f, 0.f});
        sl::BoxCollider* box = wall->addComponent<sl::BoxCollider>();
        box->size = {1.f, 3.f, 0.2f};
        box->onFieldsChanged();
      }
    }
  }
  for (int s = 0; s < kSoldiers; ++s) {
    sl::GameObject* soldier = engine.createObject("Soldier");
    soldier->transform().setPosition({float(s), 0.f, -5.f});
    soldier->addComponent<sl::CapsuleCollider>();
    scene.soldiers.push_back(soldier);
  }
  engine.step(1.0 / 60.0);
  return scene;
}

void BM_ColliderSyncNothingMoved(benchmark::State& state) {
  sl::Engine engine;
  build(engine);
  for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(BM_ColliderSyncNothingMoved)->Unit(benchmark::kMicrosecond);

void BM_ColliderSyncSoldiersWalk(benchmark::State& state) {
  sl::Engine engine;
  Scene scene = build(engine);
  for (auto _ : state) {
    for (sl::GameObject* soldier : scene.soldiers) soldier->transform().translate({0.f, 0.f, 0.01f});
    engine.step(1.0 / 60.0);
  }
}
BENCHMARK(BM_ColliderSyncSoldiersWalk)->Unit(benchmark::kMicrosecond);

void BM_ColliderSyncLevelMoved(benchmark::State& state) {
  sl::Engine engine;
  Scene scene = build(engine);
  for (auto _ : state) {
    scene.levels[0]->transform().translate({0.f, 0.001f, 0.f});
    engine.step(1.0 / 60.0);
  }
}
BENCHMARK(BM_ColliderSyncLevelMoved)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
