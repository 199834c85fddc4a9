#include "platform/nav/NavRegionBake.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <glm/common.hpp>

#include "platform/math/Slot.h"
#include "platform/nav/NavMeshCache.h"

namespace sl {
namespace {

int findRoot(std::vector<int>& parent, int i) {
  while (parent[slot(i)] != i) i = parent[slot(i)] = parent[slot(parent[slot(i)])];
  return i;
}

}  // namespace

NavRegionBake::Grouping NavRegionBake::group(const NavBakePlan& plan, const std::vector<int>& triangleGroups,
                                             int groupCount) {
  // Groups that meet in a tile are one region: the tile bakes from both groups' triangles.
  std::vector<int> parent(static_cast<size_t>(groupCount));
  std::iota(parent.begin(), parent.end(), 0);
  for (const std::vector<int>& triangles : plan.triangles) {
    if (triangles.empty()) continue;
    const int first = findRoot(parent, triangleGroups[slot(triangles.front())]);
    for (int t : triangles) {
      const int other = findRoot(parent, triangleGroups[slot(t)]);
      if (other != first) parent[slot(std::max(other, first))] = std::min(other, first);
    }
  }
  Grouping grouping;
  std::vector<int> regionOfRoot(static_cast<size_t>(groupCount), -1);
  std::vector<int> regionOfGroup(static_cast<size_t>(groupCount), -1);
  for (int g = 0; g < groupCount; ++g) {
    int& region = regionOfRoot[slot(findRoot(parent, g))];
    if (region < 0) {
      region = static_cast<int>(grouping.tiles.size());
      grouping.tiles.emplace_back();
      grouping.groups.emplace_back();
    }
    regionOfGroup[slot(g)] = region;
    grouping.groups[slot(region)].push_back(g);
  }
  for (int tile = 0; tile < plan.tileCount(); ++tile) {
    const std::vector<int>& triangles = plan.triangles[slot(tile)];
    if (!triangles.empty()) grouping.tiles[slot(regionOfGroup[slot(triangleGroups[slot(triangles.front())])])].push_back(tile);
  }
  // A group without triangles makes a region without tiles: nothing to bake or wait for.
  for (size_t r = grouping.tiles.size(); r-- > 0;) {
    if (grouping.tiles[r].empty()) {
      grouping.tiles.erase(grouping.tiles.begin() + static_cast<std::ptrdiff_t>(r));
      grouping.groups.erase(grouping.groups.begin() + static_cast<std::ptrdiff_t>(r));
    }
  }
  return grouping;
}

NavRegionBake::NavRegionBake(NavBakePlan plan, std::vector<std::vector<int>> regionTiles, std::uint64_t cacheKey,
                             int threads)
    : plan_(std::move(plan)),
      regionTiles_(std::move(regionTiles)),
      cacheKey_(cacheKey),
      tiles_(plan_.triangles.size()),
      tileStates_(plan_.triangles.size(), TileState::Untaken),
      states_(regionTiles_.size()) {
  for (const std::vector<int>& tiles : regionTiles_) unbaked_ += static_cast<int>(tiles.size());
  finished_ = unbaked_ == 0;
  const float tileWorld = NavBakePlan::kTileSizeCells * plan_.settings.cellSize;
  for (const std::vector<int>& tiles : regionTiles_) {
    auto& [min, max] = bounds_.emplace_back(glm::vec2(INFINITY), glm::vec2(-INFINITY));
    for (int tile : tiles) {
      const glm::vec2 corner(plan_.geometry.bmin[0] + float(tile % plan_.width) * tileWorld,
                             plan_.geometry.bmin[2] + float(tile / plan_.width) * tileWorld);
      min = glm::min(min, corner);
      max = glm::max(max, corner + glm::vec2(tileWorld));
    }
  }
  threads_ = std::clamp(threads, 1, std::max(1, unbaked_));
  workers_.reserve(static_cast<size_t>(threads_ + 1));
  for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(false); });
  workers_.emplace_back([this] {
    runWhenIdle();
    work(true);
  });
}

NavRegionBake::~NavRegionBake() {
  {
    std::lock_guard lock(mutex_);
    for (RegionState& state : states_) state.wanted = true;
  }
  wake_.notify_all();
  for (std::jthread& worker : workers_) worker.join();
}

NavRegionBake::Pick NavRegionBake::pick(bool unwanted) {
  // The low-priority worker keeps off the lock until the scene runs and while anyone waits:
  // preempted while holding it, it would stall the load or the workers of the region waited for.
  if (unwanted && !backgroundAllowed_) return {};
  if (unwanted && std::any_of(states_.begin(), states_.end(), [&](const RegionState& state) {
        return state.wanted && state.done < static_cast<int>(regionTiles_[slot(&state - states_.data())].size());
      }))
    return {};
  for (size_t r = 0; r < states_.size(); ++r) {
    RegionState& state = states_[r];
    if (state.next < static_cast<int>(regionTiles_[r].size()) && state.wanted != unwanted)
      return {static_cast<int>(r), regionTiles_[r][slot(state.next++)], false};
  }
  if (unwanted) return {};
  // A tile of a region waited for that the low-priority worker holds may wait long for a CPU on
  // a busy machine: bake it again rather than wait (either copy gives the same bytes).
  for (size_t r = 0; r < states_.size(); ++r) {
    if (!states_[r].wanted) continue;
    for (int i = 0; i < states_[r].next; ++i) {
      const int tile = regionTiles_[r][slot(i)];
      if (tileStates_[slot(tile)] == TileState::HeldByLowPriority) return {static_cast<int>(r), tile, true};
    }
  }
  return {};
}

void NavRegionBake::runWhenIdle() {
#ifdef __linux__
  // Regions nobody waits for yet must not slow the load or the frames. The lowest priority
  // rather than running only on idle CPUs: this thread takes the bake's lock now and then, and
  // on a busy machine an idle-only thread holding it could stall a waiter for long.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
}

void NavRegionBake::work(bool unwanted) {
  NavTileBaker baker(plan_.settings, NavBakePlan::kTileSizeCells);
  std::unique_lock lock(mutex_);
  while (unbaked_ > 0) {
    const Pick picked = pick(unwanted);
    if (picked.tile < 0) {
      wake_.wait(lock);
      continue;
    }
    const int tile = picked.tile;
    tileStates_[slot(tile)] = picked.again ? TileState::BakedAgain : unwanted ? TileState::HeldByLowPriority : TileState::Held;
    lock.unlock();
    NavTile baked = baker.bake(plan_.geometry, plan_.triangles[slot(tile)], tile % plan_.width, tile / plan_.width);
    lock.lock();
    if (tileStates_[slot(tile)] == TileState::Baked) continue;  // the other copy came first
    tileStates_[slot(tile)] = TileState::Baked;
    tiles_[slot(tile)] = std::move(baked);
    RegionState& state = states_[slot(picked.region)];
    const bool regionDone = ++state.done == static_cast<int>(regionTiles_[slot(picked.region)].size());
    if (--unbaked_ == 0) {
      wake_.notify_all();  // the waiting workers may go
      lock.unlock();
      finishWhole();
      lock.lock();
      finished_ = true;
      progress_.notify_all();
    } else if (regionDone) {
      progress_.notify_all();
      wake_.notify_all();  // the low-priority worker may go on
    }
  }
}

void NavRegionBake::finishWhole() {
  std::vector<int> all;
  for (const std::vector<int>& tiles : regionTiles_) all.insert(all.end(), tiles.begin(), tiles.end());
  std::sort(all.begin(), all.end());
  NavAssembly assembly = assembleNavMesh(plan_, tiles_, all);
  if (assembly.mesh) NavMeshCache::store(cacheKey_, *assembly.mesh);
  std::lock_guard lock(mutex_);
  whole_ = std::move(assembly.mesh);
  wholeProblem_ = std::move(assembly.problem);
}

void NavRegionBake::waitFor(const std::vector<int>& regions, std::unique_lock<std::mutex>& lock) {
  for (int r : regions) states_[slot(r)].wanted = true;
  wake_.notify_all();
  progress_.wait(lock, [&] {
    return std::all_of(regions.begin(), regions.end(),
                       [&](int r) { return states_[slot(r)].done == static_cast<int>(regionTiles_[slot(r)].size()); });
  });
}

std::string NavRegionBake::problemOf(int region) {
  std::unique_lock lock(mutex_);
  waitFor({region}, lock);
  for (int tile : regionTiles_[slot(region)])
    if (!tiles_[slot(tile)].error.empty()) return plan_.tileName(tile) + ": " + tiles_[slot(tile)].error;
  return {};
}

NavRegionBake::Mesh NavRegionBake::meshOf(std::vector<int> regions) {
  std::sort(regions.begin(), regions.end());
  regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
  std::unique_lock lock(mutex_);
  if (static_cast<int>(regions.size()) == regionCount()) {
    // The whole mesh is made once, by the worker that bakes the last tile, for the cache too.
    for (RegionState& state : states_) state.wanted = true;
    wake_.notify_all();
    progress_.wait(lock, [&] { return finished_; });
    return {whole_, wholeProblem_};
  }
  waitFor(regions, lock);
  lock.unlock();
  std::vector<int> tiles;
  for (int r : regions) tiles.insert(tiles.end(), regionTiles_[slot(r)].begin(), regionTiles_[slot(r)].end());
  std::sort(tiles.begin(), tiles.end());
  NavAssembly assembly = assembleNavMesh(plan_, tiles_, tiles);
  return {std::move(assembly.mesh), std::move(assembly.problem)};
}

void NavRegionBake::allowBackground() {
  {
    std::lock_guard lock(mutex_);
    if (backgroundAllowed_) return;
    backgroundAllowed_ = true;
  }
  wake_.notify_all();
}

bool NavRegionBake::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

}  // namespace sl
