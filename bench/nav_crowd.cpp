// One crowd update of 128 agents crossing a pillared field: the bare dtCrowd::update, our
// NavCrowd::update, and the navigation service's whole frame step (fields pushed, crowd
// moved, transforms following), each on the same scenario frame for frame.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavRegistration.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/nav/NavigationService.h"

namespace {

constexpr int kAgents = 128;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 1200;     // every run simulates the same 20 seconds
constexpr int kTurnAround = 400;  // frames between reversing every agent's destination

// Baked once and shared by the three benchmarks. The 49 pillars are 2 units square and 3 high,
// spaced 8 apart, with centres from -24 to 24 in x and from -22 to 26 in z, so they stand between
// the two columns of agents.
std::shared_ptr<sl::NavMesh> field() {
  static const std::shared_ptr<sl::NavMesh> mesh = [] {
    sl::NavBakeInput input;
    sl::test::appendFloor(input, 50.0f);
    for (int x = -3; x <= 3; ++x) {
      for (int z = -3; z <= 3; ++z) {
        const glm::vec3 at{float(x) * 8.0f, 0.0f, float(z) * 8.0f + 2.0f};
        sl::test::appendBox(input, at - glm::vec3(1.0f, 0.0f, 1.0f), at + glm::vec3(1.0f, 3.0f, 1.0f));
      }
    }
    return std::shared_ptr<sl::NavMesh>(sl::NavMeshBuilder(input, sl::NavBakeSettings{}).bake("crowd field").mesh);
  }();
  return mesh;
}

// Two columns facing each other: agent i starts on one side and heads for the other.
glm::vec3 start(int i) {
  // Even agents start on the left and odd ones on the right, and i / 2 gives each pair a row of
  // its own. Agents 4 and 5 share z = -30 and must pass each other.
  const float side = i % 2 == 0 ? -30.0f : 30.0f;
  return {side, 0.0f, -32.0f + static_cast<float>(i / 2)};
}
// Even legs lead to the mirrored side and odd legs back to the start: agent 5 heads for x = -30 on
// leg 0 and for x = 30 on leg 1.
glm::vec3 goal(int i, int leg) {
  glm::vec3 p = start(i);
  if (leg % 2 == 0) p.x = -p.x;
  return p;
}

// Appends the crowd's id for agent i at position i, given an empty vector; runScenario relies on
// that to match ids with goals.
std::unique_ptr<sl::NavCrowd> makeCrowd(std::vector<int>& ids) {
  auto crowd = sl::NavCrowd::create(*field(), kAgents);
  for (int i = 0; i < kAgents; ++i) {
    ids.push_back(crowd->addAgent(start(i), sl::NavAgentParams{}));
    crowd->setDestination(ids.back(), goal(i, 0));
  }
  return crowd;
}

template <class Update>
void runScenario(benchmark::State& state, sl::NavCrowd& crowd, const std::vector<int>& ids, Update update) {
  int frame = 0;
  for (auto _ : state) {
    // Counting before the test puts the turns at frames 400, 800 and 1200, as legs 1, 2 and 3; leg
    // 0 was set when the crowd was made. The new destinations are given off the clock.
    if (++frame % kTurnAround == 0) {
      state.PauseTiming();
      for (int i = 0; i < kAgents; ++i) crowd.setDestination(ids[sl::slot(i)], goal(i, frame / kTurnAround));
      state.ResumeTiming();
    }
    update();
  }
  state.counters["agents"] = kAgents;
}

void BM_BareDetourCrowdUpdate(benchmark::State& state) {
  std::vector<int> ids;
  auto crowd = makeCrowd(ids);
  // This is the Detour crowd inside our own, so both benchmarks share the same setup and differ
  // only in the update call. The reference is good only while crowd lives.
  dtCrowd& bare = crowd->detour();
  runScenario(state, *crowd, ids, [&] { bare.update(kStep, nullptr); });
}
// Left to itself, Google Benchmark would choose the count from the speed, and the three averages
// would cover different stretches of the crossing.
BENCHMARK(BM_BareDetourCrowdUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_NavCrowdUpdate(benchmark::State& state) {
  std::vector<int> ids;
  auto crowd = makeCrowd(ids);
  runScenario(state, *crowd, ids, [&] { crowd->update(kStep); });
}
BENCHMARK(BM_NavCrowdUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Repeats runScenario's schedule in a loop of its own, because destinations here go through the
// NavAgent components and not through crowd ids.
void BM_NavigationServiceFrame(benchmark::State& state) {
  sl::Engine engine;
  sl::registerNavigation();
  sl::NavigationService& navigation = engine.service<sl::NavigationService>();
  navigation.setMesh(field());
  std::vector<sl::NavAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    sl::GameObject* soldier = engine.createObject("Soldier");
    soldier->transform().setPosition(start(i));
    agents.push_back(soldier->addComponent<sl::NavAgent>());
    agents.back()->setDestination(goal(i, 0));
  }
  // The loop calls afterUpdate directly and never steps the engine, so the frame time is set by
  // hand, once, to the step the other two use.
  engine.clock().deltaTime = kStep;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kTurnAround == 0) {
      state.PauseTiming();
      for (int i = 0; i < kAgents; ++i) agents[sl::slot(i)]->setDestination(goal(i, frame / kTurnAround));
      state.ResumeTiming();
    }
    navigation.afterUpdate(engine);
  }
  state.counters["agents"] = kAgents;
}
BENCHMARK(BM_NavigationServiceFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
