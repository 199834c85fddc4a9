/*
 * Takes a bake from settings to finished mesh: the plan splits the input into a grid of tiles,
 * several threads bake them, and assembleNavMesh joins the results. Outcomes without a mesh go
 * through failed or empty, which log the line they return. The input is held by reference, so it
 * must stay alive and unchanged until bake returns.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/UsableCpus.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavBakePlan.h"
#include "platform/nav/NavTileBaker.h"

namespace sl {
namespace {

std::vector<NavTile> bakeTiles(const NavBakePlan& plan, int workers) {
  std::vector<NavTile> tiles(plan.triangles.size());
  // Each increment hands out a different tile number, so no two threads write the same element and
  // a slow tile does not hold up the others.
  std::atomic<int> next{0};
  auto work = [&] {
    NavTileBaker baker(plan.settings, NavBakePlan::kTileSizeCells);
    for (int i = next++; i < plan.tileCount(); i = next++) {
      // Tiles are numbered row by row: with a width of 4, tile 6 is column 2, row 1.
      tiles[slot(i)] = baker.bake(plan.geometry, plan.triangles[slot(i)], i % plan.width, i / plan.width);
    }
  };
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<size_t>(workers - 1));
  // Counts from 1 because the calling thread works too; one worker starts no extra thread.
  for (int i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  return tiles;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavBakeInput& input, const NavBakeSettings& settings)
    : input_(input), settings_(settings) {}

NavBakeResult NavMeshBuilder::bake(const std::string& label, int threadCount) const {
  if (std::string error = settings_.validate(); !error.empty()) return failed(label, error);
  if (input_.indices.empty()) return empty(label);
  NavBakePlan plan;
  if (std::string error = NavBakePlan::make(input_, settings_, plan); !error.empty()) return failed(label, error);

  // More threads than tiles would find nothing to do: 16 asked for with 6 tiles gives 6.
  const int threads = std::clamp(threadCount > 0 ? threadCount : usableCpuCount(), 1, plan.tileCount());
  const std::vector<NavTile> tiles = bakeTiles(plan, threads);
  std::vector<int> all(tiles.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  NavAssembly assembly = assembleNavMesh(plan, tiles, all);
  NavBakeResult result;
  if (!assembly.problem.empty()) result = failed(label, assembly.problem);
  else if (!assembly.mesh) result = empty(label);
  else result.mesh = std::move(assembly.mesh);
  // Set last, since failed and empty return a fresh result with 0 threads; the early returns above
  // keep that 0.
  result.threads = threads;
  return result;
}

NavBakeResult NavMeshBuilder::failed(const std::string& label, const std::string& reason) {
  NavBakeResult result;
  result.problem = "Navigation mesh bake failed for " + label + ": " + reason;
  Log::warning(result.problem);
  return result;
}

NavBakeResult NavMeshBuilder::empty(const std::string& label) {
  NavBakeResult result;
  result.problem = "Navigation mesh bake for " + label + " yielded no polygons";
  Log::warning(result.problem);
  return result;
}

}  // namespace sl
