/*
 * Exposes the bake settings by name for reflection and decides whether a set of values can be
 * baked. Validation builds one row per setting, then reports the first row that failed, so the row
 * order sets which fault is named.
 */
#include "platform/nav/NavBakeSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sl {
namespace {

// One setting's verdict: `ok` is worked out when the row is built, and the other members serve
// only the message.
struct Check {
  const char* name;
  float value;
  bool ok;
  const char* expected;
};

}  // namespace

// Lengths and the grid origin are marked worldSized; the slope is an angle and maxAgents a count,
// so neither is.
void NavBakeSettings::reflect(Reflect<NavBakeSettings>& r) {
  r.field("cellSize", &NavBakeSettings::cellSize)
      .worldSized()
      .field("cellHeight", &NavBakeSettings::cellHeight)
      .worldSized()
      .field("agentRadius", &NavBakeSettings::agentRadius)
      .worldSized()
      .field("agentHeight", &NavBakeSettings::agentHeight)
      .worldSized()
      .field("maxSlope", &NavBakeSettings::maxSlope)
      .field("stepHeight", &NavBakeSettings::stepHeight)
      .worldSized()
      .field("maxAgents", &NavBakeSettings::maxAgents)
      .field("gridOrigin", &NavBakeSettings::gridOrigin)
      .worldSized();
}

std::string NavBakeSettings::validate() const {
  auto finite = [](float v) { return std::isfinite(v); };
  // The finite tests matter beside the ranges: infinity would pass every check that has only a
  // lower limit. For gridOrigin the sum is shown, so (2e6, 0, 0) reports 2e+06.
  const Check checks[] = {
      // Finer voxels than any bake uses would take the agent's size in voxels past an int.
      {"cellSize", cellSize, finite(cellSize) && cellSize >= kMinCellSize, "at least 0.01"},
      {"cellHeight", cellHeight, finite(cellHeight) && cellHeight >= kMinCellSize, "at least 0.01"},
      {"agentRadius", agentRadius, finite(agentRadius) && agentRadius >= 0, "0 or more"},
      {"agentHeight", agentHeight, finite(agentHeight) && agentHeight > 0, "greater than 0"},
      {"maxSlope", maxSlope, finite(maxSlope) && maxSlope >= 0 && maxSlope < 90, "at least 0 and below 90"},
      {"stepHeight", stepHeight, finite(stepHeight) && stepHeight >= 0, "0 or more"},
      {"maxAgents", static_cast<float>(maxAgents), maxAgents >= 1 && maxAgents <= 65536, "from 1 to 65536"},
      {"gridOrigin", gridOrigin.x + gridOrigin.y + gridOrigin.z,
       finite(gridOrigin.x + gridOrigin.y + gridOrigin.z) &&
           std::max({std::abs(gridOrigin.x), std::abs(gridOrigin.y), std::abs(gridOrigin.z)}) <= 1e6f,
       "a point within 1e6 of 0 (the sum of its coordinates is shown)"},
  };
  for (const Check& check : checks) {
    if (check.ok) continue;
    std::ostringstream text;
    text << check.name << " must be " << check.expected << ", got " << check.value;
    return text.str();
  }
  return {};
}

}  // namespace sl
