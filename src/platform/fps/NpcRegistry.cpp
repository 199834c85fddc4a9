/*
 * Holds the scene's soldier agents and picks targets for them. Agents enter and leave through add
 * and remove, which only mark the position grid stale; the next findTarget rebuilds it and gets
 * candidates back as indexes into agents_. An entry can outlive its soldier, so reads of the list
 * go through live(). moveOrder walks the same list to pass on the player's order.
 */
#include "platform/fps/NpcRegistry.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerSide.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavigationService.h"

namespace sl {

NpcRegistry* NpcRegistry::find() {
  GameObject* manager = GameObject::find("NPC Manager");
  return manager ? manager->getComponent<NpcRegistry>() : nullptr;
}

// A registry whose object is inactive or about to be destroyed is dropped too. If the new search
// finds none, kept becomes none and the next call searches again.
NpcRegistry* NpcRegistry::find(Ref<NpcRegistry>& kept) {
  const GameObject* manager = kept ? &kept->gameObject() : nullptr;
  if (!manager || !manager->activeInHierarchy() || manager->destroyPending()) kept = find();
  return kept.get();
}

namespace {

// The levels' search ranges are tens of units: a search touches a few cells a side.
constexpr float kGridCellSize = 8.f;

}  // namespace

void NpcRegistry::add(NpcAgent& agent) {
  agents_.emplace_back(&agent);
  gridStale_ = true;
}

// Erasing shifts the later entries, and the grid stores indexes into agents_, so it must be
// rebuilt before its next use.
void NpcRegistry::remove(NpcAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NpcAgent>& entry) { return entry.get() == &agent || !entry; });
  gridStale_ = true;
}

const PositionGrid& NpcRegistry::grid() {
  const std::uint64_t frame = Time::frameCount();
  const NavigationService* navigation = Engine::current().findService<NavigationService>();
  const std::uint64_t crowdMoves = navigation ? navigation->crowdMoves() : 0;
  if (gridStale_ || frame != gridFrame_ || crowdMoves != gridCrowdMoves_) {
    std::vector<PositionGrid::Point> points;
    points.reserve(agents_.size());
    for (size_t i = 0; i < agents_.size(); ++i)
      if (NpcAgent* agent = live(agents_[i])) {
        const glm::vec3 at = agent->transform().position();
        // The index is the place in agents_, not in points, so skipped entries do not shift the
        // others. Height is left out here, which is why findTarget measures the full distance
        // itself.
        points.push_back({static_cast<int>(i), {at.x, at.z}});
      }
    grid_.build(points, kGridCellSize);
    gridFrame_ = frame;
    gridCrowdMoves_ = crowdMoves;
    gridStale_ = false;
  }
  return grid_;
}

NpcAgent* NpcRegistry::live(const Ref<NpcAgent>& entry) {
  NpcAgent* agent = entry.get();
  return agent && !agent->gameObject().destroyPending() ? agent : nullptr;
}

std::vector<NpcAgent*> NpcRegistry::agents() const {
  std::vector<NpcAgent*> out;
  out.reserve(agents_.size());
  for (const auto& entry : agents_)
    if (NpcAgent* agent = live(entry)) out.push_back(agent);
  return out;
}

void NpcRegistry::findTarget(NpcAgent& agent, const glm::vec3& position, float range, int faction,
                             const PlayerSide& player) {
  float playerRange = range;
  // Stealth shortens the reach toward the player alone. With range 40 and sneakRangeMod 0.5, a
  // crouched player is noticed within 20 and a prone one within 15; an agent that has heard the
  // player keeps 40.
  if (!agent.heardPlayer) {
    if (player.crouched) playerRange = range * agent.sneakRangeMod;
    else if (player.prone) playerRange = range * agent.sneakRangeMod * 0.75f;
  }

  NpcAgent* nearest = nullptr;
  int nearestIndex = 0;
  float nearestDistance = range;
  // The grid visits cells, not list order: of equally near soldiers keep the earlier entry.
  grid().forEachNear({position.x, position.z}, range, [&](int index) {
    NpcAgent* other = live(agents_[slot(index)]);
    if (!other || other == &agent || !NpcAgent::hostile(faction, other->factionNum)) return;
    const float distance = glm::distance(other->transform().position(), position);
    // If entries 5 and 2 both stand 12 units away and 5 is visited first, 2 still replaces it.
    const bool earlierOfEquals = nearest && distance == nearestDistance && index < nearestIndex;
    if (distance < range && (distance < nearestDistance || earlierOfEquals)) {
      nearest = other;
      nearestIndex = index;
      nearestDistance = distance;
    }
  });

  if (player.player) {
    const float playerDistance = glm::distance(player.player->transform().position(), position);
    // The player must be strictly nearer than the nearest hostile soldier, and faction 1 passes
    // over the player. huntPlayer overrides faction, range and nearer soldiers alike.
    if ((faction != 1 && playerDistance < playerRange && playerDistance < nearestDistance) || agent.huntPlayer) {
      agent.target = player.player;
      agent.TargetAIComponent = nullptr;
      agent.targetEyeHeight = player.eyeHeight();
      return;
    }
  }
  if (nearest) {
    agent.TargetAIComponent = nearest;
    agent.targetEyeHeight = nearest->eyeHeight;
    agent.target = &nearest->gameObject();
    agent.lastVisibleTargetPosition = nearest->eyePoint();
  }
}

void NpcRegistry::moveOrder(const glm::vec3& point) {
  bool spoken = false;
  for (NpcAgent* agent : agents()) {
    if (agent->factionNum != 1 || agent->leadPlayer || !(agent->followPlayer || agent->orderedMove)) continue;
    agent->GoToPosition(point, true);
    agent->followPlayer = false;
    // Soldiers are asked in list order until one reports that it spoke, so one order is voiced at
    // most once.
    if (!spoken) spoken = agent->sayMoveOrder();
  }
}

}  // namespace sl
