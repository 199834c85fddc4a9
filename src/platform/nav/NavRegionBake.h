#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/nav/NavBakePlan.h"
#include "platform/math/Slot.h"

namespace sl {

// A scene's navigation bake, one region at a time. A region is a set of tiles that is needed as
// a whole: the geometry waiting under one inactive object (a level not yet played) and whatever
// shares a tile with it, or the rest of the scene, needed at once. A region asked for bakes on
// as many workers as the process may use CPUs; one more worker, at the lowest priority, works
// through the regions nobody has asked for yet, in order, once allowed (the scene running) and
// pausing while anyone waits (a tile it holds of a region asked for is baked again rather than
// waited for). Once every tile is baked the whole mesh goes to the NavMeshCache, so the next load
// of the same geometry bakes nothing. Any thread may ask; the plan's tiles bake to the same bytes
// whichever thread bakes them, so what a region holds never depends on timing.
class NavRegionBake {
public:
  // A mesh of some regions, or why there is none (empty when nothing in them was walkable).
  struct Mesh {
    std::shared_ptr<NavMesh> mesh;
    std::string problem;
  };

  // regionTiles: each region's tiles (indices into the plan's tiles, ascending); none empty.
  NavRegionBake(NavBakePlan plan, std::vector<std::vector<int>> regionTiles, std::uint64_t cacheKey, int threads);
  // Bakes what is left (with every worker), so the cache gets its file, and joins the workers.
  ~NavRegionBake();
  NavRegionBake(const NavRegionBake&) = delete;
  NavRegionBake& operator=(const NavRegionBake&) = delete;

  // The regions of one plan: tiles whose triangles come from the same group, or that share a
  // triangle's group with each other, make one region. triangleGroups holds a group per
  // triangle of the plan's geometry. Regions come in the order of their lowest group, each
  // with its groups.
  struct Grouping {
    std::vector<std::vector<int>> tiles;
    std::vector<std::vector<int>> groups;
  };
  static Grouping group(const NavBakePlan& plan, const std::vector<int>& triangleGroups, int groupCount);

  int regionCount() const { return static_cast<int>(regionTiles_.size()); }
  // The workers for regions asked for.
  int threads() const { return threads_; }
  // A region's x and z bounds in world units (the tiles' squares, without their borders).
  glm::vec2 regionMin(int region) const { return bounds_[slot(region)].first; }
  glm::vec2 regionMax(int region) const { return bounds_[slot(region)].second; }

  // Waits until the region is baked (asking every worker for it); empty, or its first failed
  // tile and why.
  std::string problemOf(int region);
  // Waits until these regions are baked, then joins their tiles into one mesh; the mesh of all
  // regions is the one kept in the cache.
  Mesh meshOf(std::vector<int> regions);
  // Lets the low-priority worker start on the regions nobody asked for; until then (while the
  // scene loads) it waits.
  void allowBackground();
  // Every tile is baked and the cache has been offered the whole mesh.
  bool finished() const;

private:
  struct RegionState {
    int next = 0;  // of its tiles, the first no worker has taken
    int done = 0;
    bool wanted = false;
  };

  enum class TileState : std::uint8_t { Untaken, Held, HeldByLowPriority, BakedAgain, Baked };
  struct Pick {
    int region = -1;
    int tile = -1;  // none to take
    bool again = false;
  };
  // Bakes tiles of regions asked for, or of the others, until every tile is baked.
  void work(bool unwanted);
  // The next tile of that kind to bake, taken.
  Pick pick(bool unwanted);
  static void runWhenIdle();
  void waitFor(const std::vector<int>& regions, std::unique_lock<std::mutex>& lock);
  void finishWhole();

  const NavBakePlan plan_;
  const std::vector<std::vector<int>> regionTiles_;
  const std::uint64_t cacheKey_;
  std::vector<std::pair<glm::vec2, glm::vec2>> bounds_;  // by region
  std::vector<NavTile> tiles_;  // one per tile of the plan; each written once, before its region is done
  std::vector<TileState> tileStates_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // workers: a region is wanted, or nothing is left to take
  std::condition_variable progress_;  // waiters: a region is done
  std::vector<RegionState> states_;
  int unbaked_ = 0;
  bool finished_ = false;
  bool backgroundAllowed_ = false;
  std::shared_ptr<NavMesh> whole_;
  std::string wholeProblem_;
  int threads_ = 0;
  std::vector<std::jthread> workers_;
};

}  // namespace sl
