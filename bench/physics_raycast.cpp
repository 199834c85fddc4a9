// A sight-test ray returning every hit, sorted nearest first, among 400 boxes and 100 capsules,
// beside the bare Bullet all-hits call on the same world and rays.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The wrapper takes origin, direction and length as they stand, while the bare Bullet call needs
// the end point, origin + direction * length. The direction must have unit length, or the two
// benchmarks would cast rays of different reach.
struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
  float length;
};

// A 200 x 200 level: crates and walls of varied size, and soldiers' capsules on layer 13.
struct Level {
  Level() {
    // The fixed seed repeats the same level on each run of a build. Boxes, capsules and rays draw
    // from this one generator in turn, so an extra draw here shifts whatever comes after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-100.f, 100.f);
    std::uniform_real_distribution<float> size(0.5f, 3.f);
    std::uniform_real_distribution<float> turn(0.f, 360.f);
    for (int i = 0; i < 400; ++i) {
      glm::vec3 half(size(rng), size(rng), size(rng));
      auto body = std::make_unique<sl::CollisionBody>(sl::CollisionShape::box(half), 0);
      // With half.y as its centre height a box stands on y = 0: a half height of 2 spans 0 to 4.
      body->setPose({across(rng), half.y, across(rng)},
                    glm::angleAxis(glm::radians(turn(rng)), glm::vec3(0.f, 1.f, 0.f)));
      world.add(*body);
      // Moving the pointer leaves the body where it is, so the reference just given to the world
      // stays good.
      bodies.push_back(std::move(body));
    }
    for (int i = 0; i < 100; ++i) {
      auto body = std::make_unique<sl::CollisionBody>(sl::CollisionShape::capsule(0.4f, 1.8f), 13);
      body->setPose({across(rng), 0.9f, across(rng)}, glm::quat(1.f, 0.f, 0.f, 0.f));
      world.add(*body);
      bodies.push_back(std::move(body));
    }
    // Eye-height rays of sight-test length between random points.
    std::uniform_real_distribution<float> length(20.f, 80.f);
    std::uniform_real_distribution<float> height(0.5f, 2.5f);
    for (int i = 0; i < 1024; ++i) {
      glm::vec3 from(across(rng), height(rng), across(rng));
      float heading = glm::radians(turn(rng));
      // Sine and cosine of the heading make a level unit vector: 90 degrees gives (1, 0, 0).
      rays.push_back({from, glm::vec3(std::sin(heading), 0.f, std::cos(heading)), length(rng)});
    }
  }

  // Declared before the bodies, so it is destroyed after them and is still there while they go.
  sl::PhysicsWorld world;
  std::vector<std::unique_ptr<sl::CollisionBody>> bodies;
  std::vector<Ray> rays;
};

// Built on the first call, which comes before the timed loop, then shared by the three benchmarks.
Level& level() {
  static Level instance;
  return instance;
}

void bareBulletAllHits(benchmark::State& state, unsigned flags) {
  Level& l = level();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    // The index wraps round: after ray 1023 comes ray 0 again.
    const Ray& ray = l.rays[i++ % l.rays.size()];
    btCollisionWorld::AllHitsRayResultCallback callback(sl::bullet::toBt(ray.origin),
                                                        sl::bullet::toBt(ray.origin + ray.direction * ray.length));
    callback.m_flags = flags;
    l.world.bullet().rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    // Counting hits lets hits/ray show whether the bare call and the wrapper found the same
    // amount.
    hits += static_cast<std::size_t>(callback.m_collisionObjects.size());
    benchmark::DoNotOptimize(callback.m_hitFractions.size());
  }
  state.counters["hits/ray"] = benchmark::Counter(double(hits) / double(state.iterations()));
}

void BM_BareBulletAllHits(benchmark::State& state) { bareBulletAllHits(state, 0); }
// Bullet's more accurate convex ray test, for comparison.
void BM_BareBulletAllHitsGjk(benchmark::State& state) {
  bareBulletAllHits(state, btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest);
}

void BM_RaycastAllSorted(benchmark::State& state) {
  Level& l = level();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = l.rays[i++ % l.rays.size()];
    std::vector<sl::RaycastHit> result = l.world.raycastAll(ray.origin, ray.direction, ray.length);
    hits += result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["hits/ray"] = benchmark::Counter(double(hits) / double(state.iterations()));
}

}  // namespace

BENCHMARK(BM_BareBulletAllHits);
BENCHMARK(BM_BareBulletAllHitsGjk);
BENCHMARK(BM_RaycastAllSorted);
#include "QuietBenchmarkMain.h"
