/*
 * Turns a template into running soldiers, one at a time. Enabling starts a routine that calls
 * spawnOne until placed reaches count; spawnOne copies the template under an inactive holder,
 * fills in the agent's fields, releases the copy and sends it off. The soldiers are then tracked
 * in living_ until remove takes them out.
 */
#include "platform/fps/NpcSpawner.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/fps/NpcAgent.h"
#include "platform/math/Slot.h"

namespace sl {

void NpcSpawner::onEnable() {
  // Since placed is kept, enabling again adds only what is lacking: with count 5 and placed 3, two
  // more.
  if (placed < count) startRoutine(spawnAll());
}

Routine NpcSpawner::spawnAll() {
  while (placed < count) {
    spawnOne();
    if (placed < count) co_await WaitSeconds{interval};
  }
}

NpcAgent* NpcSpawner::spawnOne() {
  if (!npcObj) return nullptr;
  // Counted before the agent check, so a template without an agent still uses up its turn and the
  // routine can end.
  ++placed;
  // The copy is made under an inactive holder so its set-up runs only once it is a spawned
  // soldier; made active, it would start a spawn of its own before these fields are set.
  if (!holder_) {
    holder_ = GameObject::create(name() + " holder");
    holder_->setActive(false);
  }
  GameObject* copy = instantiate(npcObj, &holder_->transform());
  copy->transform().setPositionAndRotation(transform().position(), transform().rotation());
  NpcAgent* agent = copy->getComponent<NpcAgent>();
  if (agent) {
    agent->spawned = true;
    agent->SpawnerComponent = this;
    if (huntPlayer) agent->huntPlayer = true;
    agent->waypointGroup = waypointGroup;
    agent->firstWaypoint = firstWaypoint;
    agent->walkOnPatrol = false;
    agent->standWatch = false;
  } else {
    Log::warning("Spawner " + name() + ": template " + npcObj.name() + " has no soldier agent");
  }
  // Leaving the holder is what lets the copy become active, so the fields above must be set by
  // now. A copy without an agent is released as well, but gets no order and is not tracked.
  copy->transform().setParent(nullptr, true);
  if (!agent) return nullptr;
  living_.emplace_back(agent);
  agent->startSpawn();
  // Stays the destination when the list is empty or the chosen entry is none.
  glm::vec3 destination = transform().position();
  if (!movePositions.empty()) {
    const auto& chosen =
        movePositions[slot(Random::range(RandomStream::Soldiers, 0, static_cast<int>(movePositions.size())))];
    if (chosen) destination = chosen->transform().position();
  }
  agent->GoToPosition(destination, true);
  return agent;
}

std::vector<NpcAgent*> NpcSpawner::living() const {
  std::vector<NpcAgent*> out;
  for (const auto& agent : living_)
    if (agent) out.push_back(agent.get());
  return out;
}

void NpcSpawner::remove(NpcAgent& agent) {
  std::erase_if(living_, [&](const Ref<NpcAgent>& entry) { return !entry || entry.get() == &agent; });
}

}  // namespace sl
