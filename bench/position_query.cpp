// One tactical position query of 64 ring candidates around a target on a tower in a field of
// blocks, against the bare Detour and physics calls it makes: the 64 mesh look-ups of its
// candidates, then the same rays and the same path searches in the same order. And a frame of a
// crowd of 1,000 agents whose every soldier keeps a query running under the shared budget,
// against the bare Detour crowd update of the same agents.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <glm/geometric.hpp>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavPathfinder.h"
#include "platform/nav/NavTestLevel.h"
#include "platform/nav/NavigationService.h"
#include "platform/nav/PositionClaims.h"
#include "platform/nav/PositionQuery.h"
#include "platform/nav/PositionQueryService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistration.h"

namespace {

constexpr glm::vec3 kTarget{0.f, 6.f, 0.f};  // on a tower no stair reaches
constexpr glm::vec3 kSoldier{-60.f, 0.f, -60.f};
constexpr std::uint32_t kSolid = 1u;

struct Box {
  glm::vec3 lo, hi;
};

std::vector<Box> blocks() {
  // The first box is the floor, its top at y = 0. The second is the tower, whose top at y = 6 must
  // match kTarget's height.
  std::vector<Box> out{{{-100.f, -0.5f, -100.f}, {100.f, 0.f, 100.f}}, {{-2.f, 0.f, -2.f}, {2.f, 6.f, 2.f}}};
  for (int x = -4; x <= 4; ++x)
    for (int z = -4; z <= 4; ++z) {
      // The 9 x 9 grid less this place leaves 80 blocks. Their centres run from -39 to 49 on both
      // axes, since 5 is added to multiples of 11.
      if (x == 0 && z == 0) continue;
      const glm::vec3 at{float(x) * 11.f + 5.f, 0.f, float(z) * 11.f + 5.f};
      out.push_back({at - glm::vec3(1.5f, 0.f, 1.5f), at + glm::vec3(1.5f, 3.f, 1.5f)});
    }
  return out;
}

// The view is clear when the ray hits nothing on its way. Eye and aim must not coincide, as their
// distance is divided by. The bare benchmark repeats this same ray with the same mask, so change
// both together.
bool clearView(glm::vec3 eye, glm::vec3 aim) {
  const float distance = glm::distance(eye, aim);
  return sl::Physics::raycastAll(eye, (aim - eye) / distance, distance, kSolid).empty();
}

// Puts each box into the navigation mesh input and into the physics world as a collider, so path
// searches and sight rays see the same obstacles.
struct Field {
  sl::Engine engine;
  Field() {
    sl::registerPhysicsComponents();
    sl::NavBakeInput input;
    for (const Box& box : blocks()) {
      sl::test::appendBox(input, box.lo, box.hi);
      sl::GameObject* object = engine.createObject("Block");
      object->transform().setPosition((box.lo + box.hi) * 0.5f);
      auto* collider = object->addComponent<sl::BoxCollider>();
      collider->size = box.hi - box.lo;
      // The size was written straight into the field, so the collider is told of it here.
      collider->onFieldsChanged();
    }
    engine.service<sl::NavigationService>().setMesh(
        std::shared_ptr<sl::NavMesh>(sl::NavMeshBuilder(input, sl::NavBakeSettings{}).bake("block field").mesh));
    engine.step(1.0 / 60.0);
  }
  // Relies on the mesh the constructor has set, and dereferences the pathfinder without a null
  // check.
  const sl::NavPathfinder& paths() { return *engine.service<sl::NavigationService>().pathfinder(); }
};

sl::PositionRequest request() {
  sl::PositionRequest r;
  r.from = kSoldier;
  r.target = kTarget;
  // Both points lie above the tower top, at y = 7.2 and 7.7. Their number also sets how the bare
  // benchmark splits its rays between standing and crouched eyes.
  r.aimPoints = {kTarget + glm::vec3(0.f, 1.2f, 0.f), kTarget + glm::vec3(0.f, 1.7f, 0.f)};
  r.shootRange = 30.f;
  r.maxPathLength = 150.f;
  // 64 candidates on the ground rings; the rings at the raised target's height find no floor
  // here, but their mesh look-ups are made (and replayed) all the same.
  r.nearPoints = 0;
  r.sight = clearView;
  return r;
}

void BM_PositionQuery64(benchmark::State& state) {
  Field field;
  const sl::PositionClaims claims;
  int rays = 0, candidates = 0;
  // A fresh query is made for each pass, as an advanced one keeps its results. The budget of 1 <<
  // 20 is meant to finish it in one call, and the empty claims leave no position taken by others.
  for (auto _ : state) {
    sl::PositionQuery query(request());
    query.advance(1 << 20, field.paths(), claims);
    benchmark::DoNotOptimize(query.chosen());
    candidates = static_cast<int>(query.candidates().size());
    rays = 0;
    // standingSight adds one to the count because it stands for one more ray, which the bare
    // benchmark casts separately.
    for (const auto& c : query.candidates()) rays += c.sightRays + c.standingSight;
  }
  state.counters["candidates"] = candidates;
  state.counters["rays"] = rays;
}
BENCHMARK(BM_PositionQuery64)->Unit(benchmark::kMicrosecond);

// The query's own calls, read back from what it recorded on each candidate.
void BM_BareCallsOfPositionQuery64(benchmark::State& state) {
  Field field;
  const sl::PositionClaims claims;
  const sl::PositionRequest r = request();
  sl::PositionQuery once(r);
  once.advance(1 << 20, field.paths(), claims);
  std::vector<glm::vec3> lookups;
  std::vector<glm::vec3> raised;
  for (const float fraction : sl::PositionQuery::kRingFractions)
    for (int i = 0; i < r.ringPoints; ++i) {
      lookups.push_back(sl::PositionQuery::ringSample(r, fraction, i));
      // The second look-up of each sample keeps its x and z but takes the target's height, here 6.
      raised.push_back({lookups.back().x, r.target.y, lookups.back().z});
    }
  const glm::vec3 snap = sl::PositionQuery::snapExtents(r, sl::PositionCandidate::Source::Ring);
  const glm::vec3 raisedSnap = sl::PositionQuery::snapExtents(r, sl::PositionCandidate::Source::RaisedRing);
  const sl::NavPathfinder& paths = field.paths();
  for (auto _ : state) {
    for (size_t i = 0; i < lookups.size(); ++i) {
      benchmark::DoNotOptimize(paths.nearestPoint(lookups[i], snap));
      benchmark::DoNotOptimize(paths.nearestPoint(raised[i], raisedSnap));
    }
    for (const sl::PositionCandidate& c : once.candidates()) {
      for (int ray = 0; ray < c.sightRays; ++ray) {
        // The first rays, one for each aim point, start at the standing eye and the later ones at
        // the crouched eye. With two aim points, rays 0 and 1 are standing, rays 2 and 3 crouched,
        // and the modulo sends each pair to aims 0 and 1.
        const bool standing = ray < static_cast<int>(r.aimPoints.size());
        const glm::vec3 eye = c.point + glm::vec3(0.f, standing ? r.standingEye : r.crouchedEye, 0.f);
        const glm::vec3 aim = r.aimPoints[static_cast<size_t>(ray) % r.aimPoints.size()];
        const float distance = glm::distance(eye, aim);
        benchmark::DoNotOptimize(sl::Physics::raycastAll(eye, (aim - eye) / distance, distance, kSolid));
      }
      if (c.standingSight) {
        const glm::vec3 eye = c.point + glm::vec3(0.f, r.crouchedEye, 0.f);
        const float distance = glm::distance(eye, r.aimPoints[0]);
        benchmark::DoNotOptimize(sl::Physics::raycastAll(eye, (r.aimPoints[0] - eye) / distance, distance, kSolid));
      }
      using Verdict = sl::PositionCandidate::Verdict;
      // A path search is replayed just for candidates that passed or proved unreachable. The other
      // verdicts are taken as reached without one.
      if (c.verdict == Verdict::Passed || c.verdict == Verdict::Unreachable)
        benchmark::DoNotOptimize(paths.pathLength(r.from, c.point, r.maxPathLength));
    }
  }
}
BENCHMARK(BM_BareCallsOfPositionQuery64)->Unit(benchmark::kMicrosecond);

constexpr int kSoldiers = 1000;
constexpr float kStep = 1.0f / 60.0f;

// Soldier i walks between two points 8 units apart on a grid over the field.
glm::vec3 routeEnd(int i, int end) {
  // Rows hold 32 soldiers, 6 units apart. Soldier 33 is in column 1 of row 1 and walks between
  // (-87, 0, -87) and (-87, 0, -79).
  return {-93.0f + float(i % 32) * 6.0f, 0.0f, -93.0f + float(i / 32) * 6.0f + (end ? 8.0f : 0.0f)};
}

struct Crowd {
  // Must stay above the crowd: members are destroyed in reverse order, so the crowd goes before
  // the engine that holds its mesh.
  Field field;
  std::unique_ptr<sl::NavCrowd> crowd;
  std::vector<int> ids;
  int frame = 0;
  Crowd() {
    crowd = sl::NavCrowd::create(const_cast<sl::NavMesh&>(*field.engine.service<sl::NavigationService>().mesh()),
                                 kSoldiers);
    for (int i = 0; i < kSoldiers; ++i) {
      ids.push_back(crowd->addAgent(routeEnd(i, 0), sl::NavAgentParams{}));
      crowd->setDestination(ids.back(), routeEnd(i, 1));
    }
  }
  // Turns round every two seconds, as patrols do at their ends.
  void turnRound(benchmark::State& state) {
    // The constructor has sent the agents to end 1. At frame 120 the quotient is 1, which gives
    // end 0, and at frame 240 it is 2, which gives end 1 again. The clock is paused meanwhile, so
    // setting 1,000 destinations is not measured.
    if (++frame % 120 != 0) return;
    state.PauseTiming();
    for (int i = 0; i < kSoldiers; ++i)
      crowd->setDestination(ids[static_cast<size_t>(i)], routeEnd(i, (frame / 120) % 2 == 0));
    state.ResumeTiming();
  }
};

void BM_BareCrowd1000(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    crowd.turnRound(state);
    crowd.crowd->detour().update(kStep, nullptr);
  }
  state.counters["agents"] = kSoldiers;
}
BENCHMARK(BM_BareCrowd1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_Crowd1000WithQueries(benchmark::State& state) {
  Crowd crowd;
  sl::PositionQueryService& queries = crowd.field.engine.service<sl::PositionQueryService>();
  // One slot for each soldier, empty at first. The vector must not be resized while queries run,
  // because the slots' addresses serve as owners.
  std::vector<std::shared_ptr<sl::PositionQuery>> running(kSoldiers);
  long answered = 0;
  for (auto _ : state) {
    crowd.turnRound(state);
    for (int i = 0; i < kSoldiers; ++i) {
      std::shared_ptr<sl::PositionQuery>& query = running[static_cast<size_t>(i)];
      // A soldier whose query is still running keeps it. The others start a new one in this frame,
      // so queries overlap across frames.
      if (query && !query->done()) continue;
      // An empty slot adds nothing, so the first frame starts 1,000 queries and counts no answers.
      answered += query != nullptr;
      sl::PositionRequest r = request();
      r.owner = &query;
      // Asks from where the agent stands now, not from the fixed kSoldier point that request()
      // fills in.
      r.from = crowd.crowd->position(crowd.ids[static_cast<size_t>(i)]);
      query = queries.start(std::move(r));
    }
    crowd.crowd->detour().update(kStep, nullptr);
    // The loop never steps the engine, so the service is called by hand, after the crowd has
    // moved.
    queries.afterUpdate(crowd.field.engine);
  }
  state.counters["agents"] = kSoldiers;
  state.counters["answers"] = static_cast<double>(answered);
  state.counters["budget"] = queries.budget();
}
// Fixed at 600 frames, ten simulated seconds, as for the bare crowd. Both runs therefore turn
// round five times and can be compared directly.
BENCHMARK(BM_Crowd1000WithQueries)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "QuietBenchmarkMain.h"
