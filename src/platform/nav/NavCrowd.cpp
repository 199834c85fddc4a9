/*
 * Steers a group of agents over a navigation mesh through Detour's crowd. Callers hold an agent
 * number that indexes a slot; the slot keeps the agent's parameters and, while the agent is in the
 * crowd, its index there. An agent that finds no mesh nearby, or no room in the crowd, keeps its
 * slot and number with a negative crowd index, and a warp can place it later. Parameter changes go
 * to the slot first and then to Detour. A separate query finds nearest points and path corners,
 * and update moves everyone.
 */
#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/nav/DetourStatusText.h"
#include "platform/nav/NavMesh.h"

namespace sl {
namespace {

constexpr int kQueryNodes = 2048;
// Destinations are searched for in a box 4 units wide and deep and 8 high, far looser than the
// margin for placing an agent.
constexpr float kDestinationHalfExtents[3] = {2.0f, 4.0f, 2.0f};
// The crowd sizes its neighbour grid by the radius; a zero-radius bake must not make it zero.
constexpr float kMinCrowdRadius = 0.1f;
// Large enough that a stopped agent sheds all its speed within one update.
constexpr float kHoldAcceleration = 1.0e9f;
constexpr int kMaxStraightPath = 256;

glm::vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

// Avoidance tuning, stored as preset 0 in create; every agent selects that preset through
// obstacleAvoidanceType.
dtObstacleAvoidanceParams avoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 3;
  return p;
}

}  // namespace

// Detour objects come from its own allocator, so they must go back through its free functions
// rather than delete.
void NavCrowd::FreeCrowd::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void NavCrowd::FreeQuery::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// Returns null after logging the reason when any step fails. The mesh must outlive the crowd,
// because both the crowd and the query keep pointers to it.
std::unique_ptr<NavCrowd> NavCrowd::create(NavMesh& mesh, int maxAgents) {
  std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
  if (!crowd || !query) {
    Log::warning("Navigation crowd could not be created: out of memory");
    return nullptr;
  }
  const float maxRadius = std::max(mesh.settings().agentRadius, kMinCrowdRadius);
  if (!crowd->init(maxAgents, maxRadius, &mesh.detour())) {
    Log::warning("Navigation crowd could not be created: dtCrowd::init failed for " + std::to_string(maxAgents) +
                 " agents");
    return nullptr;
  }
  if (dtStatus status = query->init(&mesh.detour(), kQueryNodes); dtStatusFailed(status)) {
    Log::warning("Navigation crowd could not be created: dtNavMeshQuery::init: " + detourStatusText(status));
    return nullptr;
  }
  const dtObstacleAvoidanceParams avoidance = avoidanceParams();
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  // Erosion rounds the agent radius up to whole cells, and walls rasterise up to a cell wide.
  const NavBakeSettings& bake = mesh.settings();
  // With a 0.5 radius and 0.3 cells this is (2 + 1) * 0.3 = 0.9 units: how far from the mesh's
  // edge a position may lie and still be placed.
  const float margin = (std::ceil(bake.agentRadius / bake.cellSize) + 1.0f) * bake.cellSize;
  return std::unique_ptr<NavCrowd>(new NavCrowd(std::move(crowd), std::move(query), margin));
}

NavCrowd::NavCrowd(std::unique_ptr<dtCrowd, FreeCrowd> crowd, std::unique_ptr<dtNavMeshQuery, FreeQuery> query,
                   float placementMargin)
    : crowd_(std::move(crowd)), query_(std::move(query)), placementMargin_(placementMargin) {}

NavCrowd::~NavCrowd() = default;

// The number must come from addAgent and not have been removed since; only an assert checks this,
// so builds without asserts index directly.
const NavCrowd::Slot& NavCrowd::slot(int agent) const {
  assert(agent >= 0 && agent < static_cast<int>(slots_.size()) && slots_[agent].used);
  return slots_[static_cast<size_t>(agent)];
}

NavCrowd::Slot& NavCrowd::slot(int agent) { return const_cast<Slot&>(static_cast<const NavCrowd*>(this)->slot(agent)); }

// Returns a number even when the agent could not be put on the mesh; isOnMesh tells the
// difference. Freed numbers are used again, last freed first, so an old number may come to mean
// another agent.
int NavCrowd::addAgent(glm::vec3 position, const NavAgentParams& params) {
  int agent;
  if (!freeSlots_.empty()) {
    agent = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    agent = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<size_t>(agent)];
  s = Slot{};
  s.used = true;
  s.params = params;
  place(s, position);
  return agent;
}

void NavCrowd::removeAgent(int agent) {
  Slot& s = slot(agent);
  // Has to happen before the slot is reset, which loses the crowd index and would leave the agent
  // in Detour's crowd.
  if (s.crowdIndex >= 0) crowd_->removeAgent(s.crowdIndex);
  s = Slot{};
  freeSlots_.push_back(agent);
}

// Nearest mesh point within the margin sideways and the given height up or down, or nothing. With
// a 0.9 margin the box's corner is about 1.27 away, so the flat distance is tested as well, unless
// the position lies right over the polygon.
std::optional<glm::vec3> NavCrowd::placement(glm::vec3 position, float height) const {
  const float halfExtents[3] = {placementMargin_, height, placementMargin_};
  dtPolyRef ref = 0;
  float nearest[3];
  bool over = false;
  const dtStatus status = query_->findNearestPoly(&position.x, halfExtents, crowd_->getFilter(0), &ref, nearest, &over);
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  // The search box also finds polygons out in its corners; only the margin counts.
  if (!over && dtVdist2D(nearest, &position.x) > placementMargin_) return std::nullopt;
  return vec(nearest);
}

// Stores the requested position first, so an agent that cannot join still reports it. `turnedAway`
// is set only if mesh was found but the crowd had no room for another agent; finding no mesh
// returns earlier.
void NavCrowd::place(Slot& s, glm::vec3 position) {
  s.position = position;
  const std::optional<glm::vec3> nearest = placement(position, s.params.height);
  if (!nearest) return;

  const dtCrowdAgentParams p = detourParams(s);
  s.crowdIndex = crowd_->addAgent(&nearest->x, &p);
  s.turnedAway = s.crowdIndex < 0;
  if (s.turnedAway) return;
  s.position = *nearest;
}

void NavCrowd::applyParams(const Slot& s) {
  // Nothing is lost for an agent outside the crowd: its slot keeps the values, and place sends
  // them when it joins.
  if (s.crowdIndex < 0) return;
  const dtCrowdAgentParams p = detourParams(s);
  crowd_->updateAgentParameters(s.crowdIndex, &p);
}

dtCrowdAgentParams NavCrowd::detourParams(const Slot& s) {
  dtCrowdAgentParams p{};
  p.radius = s.params.radius;
  p.height = s.params.height;
  p.maxSpeed = s.stopped ? 0.0f : s.params.speed;
  p.maxAcceleration = s.stopped ? kHoldAcceleration : s.params.acceleration;
  p.collisionQueryRange = s.params.radius * 12.0f;
  p.pathOptimizationRange = s.params.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

bool NavCrowd::warp(int agent, glm::vec3 position) {
  Slot& s = slot(agent);
  // Detour cannot move an agent: it leaves and joins again, and asks for its target anew.
  dtPolyRef targetRef = 0;
  float target[3] = {};
  // The target has to be copied out before the agent leaves the crowd, since its entry is no
  // longer its own afterwards.
  if (hasPath(agent)) {
    const dtCrowdAgent& a = *crowd_->getAgent(s.crowdIndex);
    targetRef = a.targetRef;
    dtVcopy(target, a.targetPos);
  }
  if (s.crowdIndex >= 0) {
    crowd_->removeAgent(s.crowdIndex);
    s.crowdIndex = -1;
  }
  place(s, position);
  // Off the mesh or turned away, the agent also loses its target, as there is nothing to ask again
  // for.
  if (s.crowdIndex < 0) return false;
  if (targetRef) crowd_->requestMoveTarget(s.crowdIndex, targetRef, target);
  return true;
}

bool NavCrowd::wasTurnedAway(int agent) const { return slot(agent).turnedAway; }

// Detour's getAgentCount is the size of its agent pool, not the number of agents now in it.
int NavCrowd::capacity() const { return crowd_->getAgentCount(); }

// An agent crossing an off-mesh connection is in another state and counts as not on the mesh, so
// setDestination refuses it until it walks again.
bool NavCrowd::isOnMesh(int agent) const {
  const Slot& s = slot(agent);
  return s.crowdIndex >= 0 && crowd_->getAgent(s.crowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

// True means the request was accepted; the path is worked out during later updates and may still
// fail.
bool NavCrowd::setDestination(int agent, glm::vec3 target) {
  if (!isOnMesh(agent)) return false;
  std::uint64_t ref = 0;
  const std::optional<glm::vec3> nearest = destinationPoint(target, &ref);
  if (!nearest) return false;
  return crowd_->requestMoveTarget(slot(agent).crowdIndex, static_cast<dtPolyRef>(ref), &nearest->x);
}

// Snaps the target to the mesh, or gives nothing if no polygon lies in the search box. The
// reference is passed as 64 bits so that either width of dtPolyRef fits.
std::optional<glm::vec3> NavCrowd::destinationPoint(glm::vec3 target, std::uint64_t* ref) const {
  dtPolyRef found = 0;
  float nearest[3];
  const dtStatus status =
      query_->findNearestPoly(&target.x, kDestinationHalfExtents, crowd_->getFilter(0), &found, nearest);
  if (dtStatusFailed(status) || found == 0) return std::nullopt;
  if (ref) *ref = found;
  return vec(nearest);
}

std::optional<glm::vec3> NavCrowd::destinationFor(glm::vec3 target) const { return destinationPoint(target, nullptr); }

// Counts a request still being worked out as a path, so it is true right after an accepted
// setDestination.
bool NavCrowd::hasPath(int agent) const {
  const Slot& s = slot(agent);
  if (s.crowdIndex < 0) return false;
  switch (crowd_->getAgent(s.crowdIndex)->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
    case DT_CROWDAGENT_TARGET_VALID: return true;
    default: return false;
  }
}

// Adds up the lengths between corners. While the path is pending this is the straight line to the
// target, and without a path it is 0.
float NavCrowd::remainingDistance(int agent) const {
  const std::vector<glm::vec3> corners = pathCorners(agent);
  float distance = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) distance += glm::distance(corners[i - 1], corners[i]);
  return distance;
}

std::vector<glm::vec3> NavCrowd::pathCorners(int agent) const {
  if (!hasPath(agent)) return {};
  const dtCrowdAgent& a = *crowd_->getAgent(slot(agent).crowdIndex);
  // The corridor does not lead to the new target yet, so the answer is a straight line from the
  // agent to it.
  if (a.targetState != DT_CROWDAGENT_TARGET_VALID) return {vec(a.npos), vec(a.targetPos)};

  float points[kMaxStraightPath * 3];
  int count = 0;
  const dtStatus status =
      query_->findStraightPath(a.npos, a.corridor.getTarget(), a.corridor.getPath(), a.corridor.getPathCount(), points,
                               nullptr, nullptr, &count, kMaxStraightPath);
  // The corridor's own target is used here, which can differ from the requested one when the path
  // reaches only part of the way.
  if (dtStatusFailed(status) || count == 0) return {vec(a.npos), vec(a.corridor.getTarget())};
  std::vector<glm::vec3> corners;
  corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners.push_back(vec(&points[i * 3]));
  return corners;
}

// Leaves the target in place, so release lets the agent carry on towards it.
void NavCrowd::stop(int agent) {
  Slot& s = slot(agent);
  s.stopped = true;
  applyParams(s);
}

void NavCrowd::release(int agent) {
  Slot& s = slot(agent);
  s.stopped = false;
  applyParams(s);
}

bool NavCrowd::isStopped(int agent) const { return slot(agent).stopped; }

// For a stopped agent the speed is stored but Detour still gets 0 until release. Negative values
// become 0.
void NavCrowd::setSpeed(int agent, float speed) {
  Slot& s = slot(agent);
  s.params.speed = std::max(speed, 0.0f);
  applyParams(s);
}

void NavCrowd::setAcceleration(int agent, float acceleration) {
  Slot& s = slot(agent);
  s.params.acceleration = std::max(acceleration, 0.0f);
  applyParams(s);
}

const NavAgentParams& NavCrowd::params(int agent) const { return slot(agent).params; }

// Outside the crowd this is the position last asked for; inside it, Detour's current point for the
// agent.
glm::vec3 NavCrowd::position(int agent) const {
  const Slot& s = slot(agent);
  if (s.crowdIndex < 0) return s.position;
  return vec(crowd_->getAgent(s.crowdIndex)->npos);
}

glm::vec3 NavCrowd::velocity(int agent) const {
  const Slot& s = slot(agent);
  if (s.crowdIndex < 0) return glm::vec3(0.0f);
  return vec(crowd_->getAgent(s.crowdIndex)->vel);
}

void NavCrowd::update(float dt) {
  // A zero or negative step, as in a paused frame, leaves every agent and pending path request
  // untouched.
  if (dt > 0.0f) crowd_->update(dt, nullptr);
}

}  // namespace sl
