#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Slot.h"
#include "platform/nav/NavBakePlan.h"

namespace sl {

struct NavBakeInput;

// A scene's navigation mesh, one region at a time. A region is geometry that is needed as a
// whole: what waits under one inactive object (a level not yet played), together with anything
// near enough to share a tile with it, or the rest of the scene, needed at once. Each region is
// baked and cached on its own, from its own geometry only (NavMeshCache, keyed by that geometry
// and the bake settings), so a change to one level bakes that level again and leaves every
// other level's mesh as it was. A region asked for bakes on the workers for regions asked for;
// one more worker, at the lowest priority, works through the regions nobody has asked for yet,
// in order, once allowed (the scene running) and pausing while anyone waits (a tile it holds
// of a region asked for is baked again rather than waited for). Any thread may ask; a region's
// tiles bake to the same bytes whichever thread bakes them, so what a region holds never
// depends on timing.
class NavRegionBake {
public:
  // A mesh of some regions, or why there is none (empty when nothing in them was walkable).
  struct Mesh {
    std::shared_ptr<NavMesh> mesh;
    std::string problem;
  };

  // One region: its mesh from the cache, or the plan to bake it from (and then store it under
  // cacheKey). Bounds are x and z in world units.
  struct Region {
    std::uint64_t cacheKey = 0;
    std::shared_ptr<NavMesh> cached;
    std::optional<NavBakePlan> plan;
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
  };

  // threads: the workers for regions asked for (at least 1 while anything is left to bake).
  // Without background, no low-priority worker: a region bakes only once asked for.
  NavRegionBake(std::vector<Region> regions, int threads, bool background = true);
  // With background, bakes what is left (with every worker), so the cache gets each region's
  // file; without, finishes only the regions asked for. Then joins the workers.
  ~NavRegionBake();
  NavRegionBake(const NavRegionBake&) = delete;
  NavRegionBake& operator=(const NavRegionBake&) = delete;

  // Groups whose geometry (with a tile's border) comes near enough to share a tile of the
  // world's tile grid make one region. triangleGroups holds a group per triangle of the input.
  // Regions come in the order of their lowest group, each with its groups and its bounds (the
  // tiles' squares its geometry touches, x and z); a group without triangles is in none.
  struct Grouping {
    std::vector<std::vector<int>> groups;
    std::vector<std::pair<glm::vec2, glm::vec2>> bounds;
  };
  static Grouping group(const NavBakeInput& input, const std::vector<int>& triangleGroups, int groupCount,
                        const NavBakeSettings& settings);
  // The part of the input one region bakes from: the triangles of its groups, in order, and the
  // links that start inside its bounds.
  static NavBakeInput regionInput(const NavBakeInput& input, const std::vector<int>& triangleGroups,
                                  const std::vector<int>& groups, glm::vec2 min, glm::vec2 max);

  int regionCount() const { return static_cast<int>(regions_.size()); }
  // The workers for regions asked for; 0 when every region came from the cache.
  int threads() const { return threads_; }
  glm::vec2 regionMin(int region) const { return regions_[static_cast<size_t>(region)].min; }
  glm::vec2 regionMax(int region) const { return regions_[static_cast<size_t>(region)].max; }
  // Whether the region is baked here rather than read from the cache.
  bool bakes(int region) const { return regions_[static_cast<size_t>(region)].plan.has_value(); }

  // Waits until the region is ready (asking every worker for it); empty, or why it has no mesh
  // (its first failed tile and why).
  std::string problemOf(int region);
  // Waits until these regions are ready, then joins them into one mesh.
  Mesh meshOf(std::vector<int> regions);
  // Lets the low-priority worker start on the regions nobody asked for; until then (while the
  // scene loads) it waits.
  void allowBackground();
  // Every region is ready and each baked one has been offered to the cache.
  bool finished() const;

private:
  enum class TileState : std::uint8_t { Untaken, Held, HeldByLowPriority, BakedAgain, Baked };
  struct RegionState {
    std::vector<int> tiles;             // of its plan, those with triangles
    std::vector<NavTile> baked;         // by plan tile; each written once, before the region is ready
    std::vector<TileState> tileStates;  // by plan tile
    int next = 0;                       // of its tiles, the first no worker has taken
    int done = 0;
    bool wanted = false;
    bool ready = false;
    std::shared_ptr<NavMesh> mesh;
    std::string problem;
  };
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
  // Joins a region's baked tiles into its mesh and offers it to the cache.
  void finishRegion(int region);

  const std::vector<Region> regions_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // workers: a region is wanted, or nothing is left to take
  std::condition_variable progress_;  // waiters: a region is ready
  std::vector<RegionState> states_;
  int unbaked_ = 0;  // tiles
  int unready_ = 0;  // regions
  bool backgroundAllowed_ = false;
  bool stopping_ = false;  // no background: workers leave once no region asked for is left
  int threads_ = 0;
  std::vector<std::jthread> workers_;
};

}  // namespace sl
