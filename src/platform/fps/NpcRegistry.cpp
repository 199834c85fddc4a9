#include "platform/fps/NpcRegistry.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerSide.h"

namespace sl {

NpcRegistry* NpcRegistry::find() {
  GameObject* manager = GameObject::find("NPC Manager");
  return manager ? manager->getComponent<NpcRegistry>() : nullptr;
}

void NpcRegistry::add(NpcAgent& agent) { agents_.emplace_back(&agent); }

void NpcRegistry::remove(NpcAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NpcAgent>& entry) { return entry.get() == &agent || !entry; });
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
  if (!agent.heardPlayer) {
    if (player.crouched) playerRange = range * agent.sneakRangeMod;
    else if (player.prone) playerRange = range * agent.sneakRangeMod * 0.75f;
  }

  NpcAgent* nearest = nullptr;
  float nearestDistance = range;
  // Every soldier searches every few frames: walk the entries in place rather than copy them.
  for (const auto& entry : agents_) {
    NpcAgent* other = live(entry);
    if (!other || other == &agent || !NpcAgent::hostile(faction, other->factionNum)) continue;
    const float distance = glm::distance(other->transform().position(), position);
    if (distance < range && distance < nearestDistance) {
      nearest = other;
      nearestDistance = distance;
    }
  }

  if (player.player) {
    const float playerDistance = glm::distance(player.player->transform().position(), position);
    if ((faction != 1 && playerDistance < playerRange && playerDistance < nearestDistance) ||
        agent.huntPlayer) {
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
    if (!spoken) spoken = agent->sayMoveOrder();
  }
}

}  // namespace sl
