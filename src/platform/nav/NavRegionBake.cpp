/*
 * Splits a bake input into regions that share no tile, bakes their tiles on worker threads and
 * joins the results on request. group and regionInput are static and touch no shared state; the
 * constructor then queues the tiles of regions that have a plan and starts the workers. Each
 * worker loops in work: pick a tile under mutex_, bake it unlocked, record it under mutex_ again,
 * and whoever records a region's last tile assembles and stores that region. Callers mark regions
 * wanted and sleep on progress_, while workers sleep on wake_.
 */
#include "platform/nav/NavRegionBake.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"

namespace sl {
namespace {

// Union-find lookup that points each visited entry at its grandparent on the way up, so later
// lookups take fewer steps. A root is an entry that is its own parent.
int findRoot(std::vector<int>& parent, int i) {
  auto at = [&](int k) -> int& { return parent[static_cast<size_t>(k)]; };
  while (at(i) != i) i = at(i) = at(at(i));
  return i;
}

// Where a triangle is on the world's tile grid: the tiles it lies in, and, grown by the border a
// tile bakes with, the tiles it reaches into (x0, z0, x1, z1 each).
struct TileSpan {
  glm::ivec4 lies{0};
  glm::ivec4 reaches{0};
};

// Tile indices are relative to the grid origin and inclusive at both ends. With tiles 10 wide and
// a border of 1, a triangle from x 0.5 to 12 lies in tiles 0 to 1 and reaches -1 to 1; floor,
// unlike a plain cast, keeps -0.05 out of tile 0.
TileSpan spanOf(const NavBakeInput& input, size_t triangle, glm::vec2 origin, float tileWorld, float border) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (size_t k = 0; k < 3; ++k) {
    const glm::vec3& v = input.vertices[static_cast<size_t>(input.indices[triangle * 3 + k])];
    lo = glm::min(lo, glm::vec2(v.x, v.z) - origin);
    hi = glm::max(hi, glm::vec2(v.x, v.z) - origin);
  }
  auto tile = [&](float world) { return static_cast<int>(std::floor(world / tileWorld)); };
  return {{tile(lo.x), tile(lo.y), tile(hi.x), tile(hi.y)},
          {tile(lo.x - border), tile(lo.y - border), tile(hi.x + border), tile(hi.y + border)}};
}

}  // namespace

NavRegionBake::Grouping NavRegionBake::group(const NavBakeInput& input, const std::vector<int>& triangleGroups,
                                             int groupCount, const NavBakeSettings& settings) {
  const float tileWorld = NavBakePlan::kTileSizeCells * settings.cellSize;
  // The agent's radius in whole cells, rounded up, plus three: radius 0.5 with cells of 0.2 gives
  // 3 + 3 = 6 cells, or 1.2 units.
  const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3.f) * settings.cellSize;
  const glm::vec2 origin(settings.gridOrigin.x, settings.gridOrigin.z);
  // Groups that meet in a tile are one region: the tile bakes from both groups' triangles.
  std::vector<int> parent(static_cast<size_t>(groupCount));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<std::optional<glm::ivec4>> lies(static_cast<size_t>(groupCount));
  std::unordered_map<std::uint64_t, int> groupInTile;
  // Every entry of triangleGroups must be in 0 to groupCount - 1, since it indexes parent and lies
  // unchecked.
  for (size_t t = 0; t < triangleGroups.size(); ++t) {
    const int g = triangleGroups[t];
    const TileSpan span = spanOf(input, t, origin, tileWorld, border);
    std::optional<glm::ivec4>& box = lies[static_cast<size_t>(g)];
    box = box ? glm::ivec4(glm::min(glm::ivec2(*box), glm::ivec2(span.lies)),
                           glm::max(glm::ivec2(box->z, box->w), glm::ivec2(span.lies.z, span.lies.w)))
              : span.lies;
    for (int z = span.reaches.y; z <= span.reaches.w; ++z)
      for (int x = span.reaches.x; x <= span.reaches.z; ++x) {
        // Both halves pass through 32 bits unsigned first, so a negative z cannot spread its sign
        // into x: tile (-1, 2) becomes 0xFFFFFFFF00000002.
        const std::uint64_t key = (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(z);
        auto [it, added] = groupInTile.emplace(key, g);
        if (added) continue;
        const int a = findRoot(parent, it->second), b = findRoot(parent, g);
        // The first group seen in a tile stands for all of them; joining roots is enough, even
        // when that group has since been merged elsewhere.
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
      }
  }
  Grouping grouping;
  std::vector<int> regionOfRoot(static_cast<size_t>(groupCount), -1);
  for (int g = 0; g < groupCount; ++g) {
    const std::optional<glm::ivec4>& box = lies[static_cast<size_t>(g)];
    if (!box) continue;
    int& region = regionOfRoot[static_cast<size_t>(findRoot(parent, g))];
    const glm::vec2 min = origin + glm::vec2(box->x, box->y) * tileWorld;
    // The upper tile index is inclusive, so one is added to reach its far edge: tiles 0 to 1 of
    // width 10 end at 20.
    const glm::vec2 max = origin + (glm::vec2(box->z, box->w) + 1.f) * tileWorld;
    // Groups are visited in ascending order, so a region gets its number from its lowest group
    // that has triangles.
    if (region < 0) {
      region = static_cast<int>(grouping.groups.size());
      grouping.groups.emplace_back();
      grouping.bounds.emplace_back(min, max);
    }
    grouping.groups[static_cast<size_t>(region)].push_back(g);
    auto& [low, high] = grouping.bounds[static_cast<size_t>(region)];
    low = glm::min(low, min);
    high = glm::max(high, max);
  }
  return grouping;
}

NavBakeInput NavRegionBake::regionInput(const NavBakeInput& input, const std::vector<int>& triangleGroups,
                                        const std::vector<int>& groups, glm::vec2 min, glm::vec2 max) {
  NavBakeInput region;
  // Maps old vertex numbers to new ones, -1 for not yet copied. Triangles 5,9,7 and 7,9,2 become
  // 0,1,2 and 2,1,3, so shared corners stay shared and unused vertices are left out.
  std::vector<int> renumbered(input.vertices.size(), -1);
  for (size_t t = 0; t < triangleGroups.size(); ++t) {
    if (std::find(groups.begin(), groups.end(), triangleGroups[t]) == groups.end()) continue;
    for (size_t k = 0; k < 3; ++k) {
      const int v = input.indices[t * 3 + k];
      int& to = renumbered[static_cast<size_t>(v)];
      if (to < 0) {
        to = static_cast<int>(region.vertices.size());
        region.vertices.push_back(input.vertices[static_cast<size_t>(v)]);
      }
      region.indices.push_back(to);
    }
  }
  // Links carry no group, so position decides. The upper bounds are exclusive: a start exactly on
  // max.x is left to a region beginning there.
  for (const NavBakeLink& link : input.links)
    if (link.start.x >= min.x && link.start.x < max.x && link.start.z >= min.y && link.start.z < max.y)
      region.links.push_back(link);
  return region;
}

// states_ never changes size after this, so workers may hold references into it while unlocked.
// Workers start last, once the counters they read are set.
NavRegionBake::NavRegionBake(std::vector<Region> regions, int threads, bool background)
    : regions_(std::move(regions)), states_(regions_.size()) {
  for (size_t r = 0; r < regions_.size(); ++r) {
    RegionState& state = states_[r];
    if (!regions_[r].plan) {
      state.mesh = regions_[r].cached;
      state.ready = true;
      continue;
    }
    const NavBakePlan& plan = *regions_[r].plan;
    for (int tile = 0; tile < plan.tileCount(); ++tile)
      if (!plan.triangles[static_cast<size_t>(tile)].empty()) state.tiles.push_back(tile);
    state.baked.resize(plan.triangles.size());
    state.tileStates.assign(plan.triangles.size(), TileState::Untaken);
    unbaked_ += static_cast<int>(state.tiles.size());
    // A plan whose tiles are all empty is ready at once with neither mesh nor problem, as no
    // worker would ever finish it.
    state.ready = state.tiles.empty();
    if (!state.ready) ++unready_;
  }
  if (unbaked_ == 0) return;
  threads_ = std::clamp(threads, 1, unbaked_);
  workers_.reserve(static_cast<size_t>(threads_ + 1));
  for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(false); });
  if (background)
    workers_.emplace_back([this] {
      runWhenIdle();
      work(true);
    });
}

// With background on, marking everything wanted hands the remaining regions to the normal workers,
// which leave only when pick finds them nothing.
NavRegionBake::~NavRegionBake() {
  {
    std::lock_guard lock(mutex_);
    const bool background = workers_.size() > static_cast<size_t>(threads_);
    if (background)
      for (RegionState& state : states_) state.wanted = true;
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::jthread& worker : workers_) worker.join();
}

// Call with mutex_ held. Taking a tile advances next, so it is handed out once, apart from the
// repeat below, which leaves next alone.
NavRegionBake::Pick NavRegionBake::pick(bool unwanted) {
  // The low-priority worker keeps off the lock until the scene runs and while anyone waits:
  // preempted while holding it, it would stall the load or the workers of the region waited for.
  if (unwanted && !backgroundAllowed_) return {};
  if (unwanted && std::any_of(states_.begin(), states_.end(),
                              [](const RegionState& state) { return state.wanted && !state.ready; }))
    return {};
  for (size_t r = 0; r < states_.size(); ++r) {
    RegionState& state = states_[r];
    if (state.next < static_cast<int>(state.tiles.size()) && state.wanted != unwanted)
      return {static_cast<int>(r), state.tiles[static_cast<size_t>(state.next++)], false};
  }
  if (unwanted) return {};
  // A tile of a region waited for that the low-priority worker holds may wait long for a CPU on
  // a busy machine: bake it again rather than wait (either copy gives the same bytes).
  for (size_t r = 0; r < states_.size(); ++r) {
    const RegionState& state = states_[r];
    if (!state.wanted) continue;
    // Tiles before next have been taken. work marks a repeated one BakedAgain, so no third worker
    // picks it.
    for (int i = 0; i < state.next; ++i) {
      const int tile = state.tiles[static_cast<size_t>(i)];
      if (state.tileStates[static_cast<size_t>(tile)] == TileState::HeldByLowPriority)
        return {static_cast<int>(r), tile, true};
    }
  }
  return {};
}

// Returns at once, having lowered the calling thread only: on Linux a thread id given to
// setpriority affects just that thread. On other platforms it does nothing.
void NavRegionBake::runWhenIdle() {
#ifdef __linux__
  // Regions nobody waits for yet must not slow the load or the frames. The lowest priority
  // rather than running only on idle CPUs: this thread takes the bake's lock now and then, and
  // on a busy machine an idle-only thread holding it could stall a waiter for long.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

// mutex_ is held except during a bake and finishRegion. The low-priority worker ignores stopping_
// and leaves once unbaked_ is 0.
void NavRegionBake::work(bool unwanted) {
  std::optional<NavTileBaker> baker;
  std::unique_lock lock(mutex_);
  while (unbaked_ > 0) {
    const Pick picked = pick(unwanted);
    if (picked.tile < 0) {
      if (stopping_ && !unwanted) break;
      wake_.wait(lock);
      continue;
    }
    RegionState& state = states_[static_cast<size_t>(picked.region)];
    const NavBakePlan& plan = *regions_[static_cast<size_t>(picked.region)].plan;
    const auto tile = static_cast<size_t>(picked.tile);
    state.tileStates[tile] = picked.again ? TileState::BakedAgain
                             : unwanted   ? TileState::HeldByLowPriority
                                          : TileState::Held;
    lock.unlock();
    // Built on the first tile taken and kept for the thread's later ones, whatever their region,
    // so all plans must share the same settings.
    if (!baker) baker.emplace(plan.settings, NavBakePlan::kTileSizeCells);
    NavTile baked =
        baker->bake(plan.geometry, plan.triangles[tile], picked.tile % plan.width, picked.tile / plan.width);
    lock.lock();
    // Dropping the late copy keeps unbaked_ and done counting each tile once, and leaves baked
    // alone while finishRegion may be reading it.
    if (state.tileStates[tile] == TileState::Baked) continue;  // the other copy came first
    state.tileStates[tile] = TileState::Baked;
    state.baked[tile] = std::move(baked);
    --unbaked_;
    if (++state.done == static_cast<int>(state.tiles.size())) {
      // finishRegion locks mutex_ itself, so holding it here would deadlock. ready is set only
      // afterwards, so a woken waiter finds mesh and problem in place.
      lock.unlock();
      finishRegion(picked.region);
      lock.lock();
      state.ready = true;
      --unready_;
      progress_.notify_all();
      wake_.notify_all();  // the low-priority worker may go on; with nothing left, every worker may go
    }
  }
  wake_.notify_all();
}

void NavRegionBake::finishRegion(int region) {
  const Region& source = regions_[static_cast<size_t>(region)];
  RegionState& state = states_[static_cast<size_t>(region)];
  // Only this thread touches the region's tiles now: every one is baked.
  NavAssembly assembly = assembleNavMesh(*source.plan, state.baked, state.tiles);
  // Stored before taking the lock, so writing the file holds up nobody, and before ready is set,
  // so finished() implies the file was offered.
  if (assembly.mesh) NavMeshCache::store(source.cacheKey, *assembly.mesh);
  std::lock_guard lock(mutex_);
  state.mesh = std::move(assembly.mesh);
  state.problem = std::move(assembly.problem);
}

// Needs lock to hold mutex_; the wait releases it while sleeping. wanted is never cleared, so a
// region once asked for stays with the normal workers.
void NavRegionBake::waitFor(const std::vector<int>& regions, std::unique_lock<std::mutex>& lock) {
  for (int r : regions) states_[static_cast<size_t>(r)].wanted = true;
  wake_.notify_all();
  progress_.wait(lock, [&] {
    return std::all_of(regions.begin(), regions.end(), [&](int r) { return states_[static_cast<size_t>(r)].ready; });
  });
}

std::string NavRegionBake::problemOf(int region) {
  std::unique_lock lock(mutex_);
  waitFor({region}, lock);
  return states_[static_cast<size_t>(region)].problem;
}

NavRegionBake::Mesh NavRegionBake::meshOf(std::vector<int> regions) {
  std::sort(regions.begin(), regions.end());
  // Without this a region named twice would be joined with itself.
  regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
  std::vector<std::shared_ptr<NavMesh>> meshes;
  {
    std::unique_lock lock(mutex_);
    waitFor(regions, lock);
    for (int r : regions) {
      const RegionState& state = states_[static_cast<size_t>(r)];
      // One failed region fails the whole request, and the lowest-numbered failure is reported. A
      // region with neither mesh nor problem is skipped.
      if (!state.problem.empty()) return {nullptr, state.problem};
      if (state.mesh) meshes.push_back(state.mesh);
    }
  }
  if (meshes.empty()) return {};
  // A single mesh is returned as the shared object itself, not a copy, so later callers asking for
  // that region get the same one.
  if (meshes.size() == 1) return {meshes.front(), {}};
  std::vector<const NavMesh*> parts;
  for (const auto& mesh : meshes) parts.push_back(mesh.get());
  NavAssembly joined = joinNavMeshes(parts);
  return {std::move(joined.mesh), std::move(joined.problem)};
}

void NavRegionBake::allowBackground() {
  {
    std::lock_guard lock(mutex_);
    if (backgroundAllowed_) return;
    backgroundAllowed_ = true;
  }
  wake_.notify_all();
}

// Asks for nothing itself: without a background worker it stays false while a region with tiles to
// bake has not been requested.
bool NavRegionBake::finished() const {
  std::lock_guard lock(mutex_);
  return unready_ == 0;
}

}  // namespace sl
