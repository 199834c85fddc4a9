#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/fps/WaypointGroup.h"

namespace sl {

class NpcAgent;

// Places soldiers from a template when it becomes active: `count` of them, `interval` seconds
// apart, each at this object's pose, then sends each at a run to one of the move positions
// (chosen at random; none: where it stands). A hunting spawner's soldiers come for the player.
class NpcSpawner : public Component {
public:
  static void reflect(Reflect<NpcSpawner>& r) {
    r.field("npcObj", &NpcSpawner::npcObj)
        .field("count", &NpcSpawner::count)
        .field("interval", &NpcSpawner::interval)
        .field("huntPlayer", &NpcSpawner::huntPlayer)
        .field("waypointGroup", &NpcSpawner::waypointGroup)
        .field("firstWaypoint", &NpcSpawner::firstWaypoint)
        .field("movePositions", &NpcSpawner::movePositions)
        .runtimeField("placed", &NpcSpawner::placed);
  }

  Template npcObj;
  int count = 1;
  float interval = 1.f;
  bool huntPlayer = false;
  Ref<WaypointGroup> waypointGroup;
  int firstWaypoint = 1;
  std::vector<Ref<GameObject>> movePositions;

  int placed = 0;

  // The living soldiers it placed; the damage component takes a soldier out at its death.
  std::vector<NpcAgent*> living() const;
  void remove(NpcAgent& agent);

  // Places one soldier now; none when the template has no agent.
  NpcAgent* spawnOne();

  void onEnable() override;

private:
  Routine spawnAll();

  GameObject* holder_ = nullptr;
  std::vector<Ref<NpcAgent>> living_;
};

}  // namespace sl
