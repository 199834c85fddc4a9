// 1,000 soldiers patrolling a 200 x 200 level around the player: one engine frame (their
// decision passes, sight rays, registry searches, navigation requests and the crowd update)
// against the bare Detour crowd update of 1,000 agents walking the same routes on the same
// mesh. The same frame with 5,000 soldiers on a level five times as large, the soldiers as
// thick on the ground: per_soldier_us of the two should match (the goal: 5,000 within 1.3
// times 1,000), as the bare crowd's per_agent_us does. And one sight test against the bare
// all-hits ray it wraps (goal: within 1.2).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "npc/AI.h"
#include "npc/NpcRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerLinks.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"

namespace {

constexpr int kSoldiers = 1000;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 600;
constexpr int kWarmUp = 120;

// Soldiers stand on a square lattice 6 units apart, this many a side.
int latticeSide(int soldiers) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(soldiers)))); }

// A floor just larger than the soldiers' lattice, with a 3 x 3 block every 20 units.
std::shared_ptr<sl::NavMesh> level(int soldiers = kSoldiers) {
  static std::map<int, std::shared_ptr<sl::NavMesh>> meshes;
  std::shared_ptr<sl::NavMesh>& mesh = meshes[soldiers];
  if (mesh) return mesh;
  const float half = 3.0f * static_cast<float>(latticeSide(soldiers)) + 4.0f;
  const int blocks = static_cast<int>(half / 20.0f) - 1;
  sl::NavBakeInput input;
  sl::test::appendFloor(input, half);
  for (int x = -blocks; x <= blocks; ++x)
    for (int z = -blocks; z <= blocks; ++z) {
      const glm::vec3 at{float(x) * 20.0f + 10.0f, 0.0f, float(z) * 20.0f + 10.0f};
      sl::test::appendBox(input, at - glm::vec3(1.5f, 0.0f, 1.5f), at + glm::vec3(1.5f, 3.0f, 1.5f));
    }
  sl::NavBakeSettings settings;
  settings.maxAgents = soldiers + 24;
  mesh = sl::NavMeshBuilder(input, settings).bake("soldier field").mesh;
  return mesh;
}

// Soldier i of `soldiers` patrols between these two points, 4 units apart, on the lattice.
glm::vec3 routeEnd(int i, int end, int soldiers = kSoldiers) {
  const int side = latticeSide(soldiers);
  const float first = -3.0f * static_cast<float>(side) + 3.0f;
  return {first + float(i % side) * 6.0f, 0.0f, first + float(i / side) * 6.0f + (end ? 4.0f : 0.0f)};
}

class BenchPlayerLinks : public sl::PlayerLinks {
public:
  static void reflect(sl::Reflect<BenchPlayerLinks>&) {}
  sl::Ref<sl::GameObject> player;
  sl::GameObject* playerObject() const override { return player.get(); }
  sl::GameObject* weaponHolder() const override { return nullptr; }
};

void registerAll() {
  sl::registerPhysicsComponents();
  sl::registerNavigation();
  sl::registerAudioComponents();
  sl::registerRenderComponents();
  sl::registerFpsComponents();
  sl::registerNpcComponents();
}

// The level with the player in its middle and, when asked, its soldiers; returns the soldiers.
std::vector<sl::AI*> buildLevel(sl::Engine& engine, int soldiers) {
  registerAll();
  engine.createObject("NPC Manager")->addComponent<sl::NpcRegistry>();
  sl::GameObject* player = engine.createObject("player");
  auto* capsule = player->addComponent<sl::CapsuleCollider>();
  capsule->height = 1.8f;
  capsule->center = {0.f, 0.9f, 0.f};
  sl::GameObject* camera = engine.createObject("mainCam");
  camera->setTag("MainCamera");
  camera->addComponent<sl::Camera>();
  camera->addComponent<BenchPlayerLinks>()->player = player;

  std::vector<sl::AI*> out;
  for (int i = 0; i < soldiers; ++i) {
    sl::GameObject* route = engine.createObject("Route");
    auto* group = route->addComponent<sl::WaypointGroup>();
    for (int end = 0; end < 2; ++end) {
      sl::GameObject* point = engine.createObject("wp");
      point->transform().setPosition(routeEnd(i, end, soldiers));
      group->wayPoints.emplace_back(point);
    }
    sl::GameObject* soldier = engine.createObject("Soldier");
    soldier->setLayer(13);
    soldier->transform().setPosition(routeEnd(i, 0, soldiers));
    auto* body = soldier->addComponent<sl::CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.8f;
    body->center = {0.f, 0.9f, 0.f};
    soldier->addComponent<sl::NavAgent>()->radius = 0.4f;
    auto* rifle = soldier->addComponent<sl::NpcAttack>();
    rifle->damage = 0.f;
    rifle->tracerSeconds = 0.f;
    auto* ai = soldier->addComponent<sl::AI>();
    ai->factionNum = 2;
    ai->eyeHeight = 1.6f;
    ai->speeds.walkSpeed = 2.f;
    ai->waypointGroup = group;
    out.push_back(ai);
  }
  engine.service<sl::NavigationService>().setMesh(level(std::max(soldiers, kSoldiers)));
  return out;
}

// The bare crowd of `count` agents on the soldiers' routes, as the soldiers' level of that size.
void bareCrowdFrames(benchmark::State& state, int count) {
  auto crowd = sl::NavCrowd::create(*level(std::max(count, kSoldiers)), count);
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) {
    ids.push_back(crowd->addAgent(routeEnd(i, 0, count), sl::NavAgentParams{}));
    crowd->setDestination(ids.back(), routeEnd(i, 1, count));
  }
  dtCrowd& bare = crowd->detour();
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Turn round every two seconds, as the patrols do at their ends.
    if (++frame % 120 == 0) {
      state.PauseTiming();
      for (int i = 0; i < count; ++i)
        crowd->setDestination(ids[sl::slot(i)], routeEnd(i, (frame / 120) % 2 == 0, count));
      state.ResumeTiming();
    }
    bare.update(kStep, nullptr);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["agents"] = count;
  state.counters["per_agent_us"] = seconds * 1e6 / static_cast<double>(state.iterations()) / count;
}

void BM_BareDetourCrowd1000(benchmark::State& state) { bareCrowdFrames(state, kSoldiers); }
BENCHMARK(BM_BareDetourCrowd1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// What the crowd alone does per agent at 5,000, beside the soldiers' frame of that size.
void BM_BareDetourCrowd5000(benchmark::State& state) { bareCrowdFrames(state, 5 * kSoldiers); }
BENCHMARK(BM_BareDetourCrowd5000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_SoldiersFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  sl::Engine engine;
  const std::vector<sl::AI*> soldiers = buildLevel(engine, count);
  for (int i = 0; i < kWarmUp; ++i) engine.step(kStep);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.step(kStep);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int patrolling = 0;
  for (const sl::AI* ai : soldiers) patrolling += std::string(ai->stateName()) == "Patrolling";
  state.counters["agents"] = count;
  state.counters["patrolling"] = patrolling;
  state.counters["per_soldier_us"] = seconds * 1e6 / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_SoldiersFrame)->Arg(kSoldiers)->Arg(5 * kSoldiers)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// One soldier 20 units from the player, in plain view.
struct SightScene {
  sl::Engine engine;
  sl::AI* soldier = nullptr;
  SightScene() {
    soldier = buildLevel(engine, 1).front();
    soldier->waypointGroup = nullptr;
    engine.findAny("player")->transform().setPosition(soldier->transform().position() + glm::vec3(0.f, 0.f, 20.f));
    for (int i = 0; i < kWarmUp; ++i) engine.step(kStep);
    soldier->factionNum = 2;
    soldier->target = engine.findAny("player");
    soldier->targetEyeHeight = 0.45f;
  }
};

void BM_SightTest(benchmark::State& state) {
  SightScene scene;
  for (auto _ : state) {
    scene.soldier->CanSeeTarget();
    benchmark::DoNotOptimize(scene.soldier->seesTarget());
  }
  state.counters["visible"] = scene.soldier->seesTarget();
}
BENCHMARK(BM_SightTest);

void BM_BareAllHitsRay(benchmark::State& state) {
  SightScene scene;
  const glm::vec3 eye = scene.soldier->eyePoint();
  const glm::vec3 target = scene.soldier->target->transform().position() + glm::vec3(0.f, 0.45f, 0.f);
  const float distance = glm::distance(eye, target);
  for (auto _ : state) {
    auto hits = sl::Physics::raycastAll(eye, (target - eye) / distance, distance, 1059841u);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareAllHitsRay);

}  // namespace

#include "QuietBenchmarkMain.h"
