#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class NpcSpawner;
struct PlayerSide;
class WaypointGroup;

// The framework's side of a soldier's agent: what the registry, the attack component, the
// damage component, spawners, move triggers and the player component read and write on it.
// The game's agent derives from it and owns the decisions; the fields keep the game's names.
class NpcAgent : public Component {
public:
  // Faction table: 1 friendly to the player, 2 and 3 hostile to the player and to each other.
  static bool hostile(int faction, int other);

  // Designer-set (declared in the agent's field table).
  // Units from a waypoint or goal at which it counts as reached. [Limit: >= 0]
  float pickNextDestDist = 2.5f;
  // Units of the eye above the feet, standing. [Limit: >= 0]
  float eyeHeight = 0.4f;
  // 1, 2 or 3 (see hostile); a hunter turns 2.
  int factionNum = 1;
  bool ignoreFriendlyFire = false;
  bool huntPlayer = false;
  Ref<WaypointGroup> waypointGroup;
  // The route's waypoint it starts at, counted from 1; off the route, it stands watch.
  int firstWaypoint = 1;
  bool walkOnPatrol = true;
  bool standWatch = false;
  bool followPlayer = false;
  bool followOnUse = false;
  bool leadPlayer = false;
  ClipPtr moveToFx1;
  ClipPtr moveToFx2;
  // Units within which it hears shots, the player's and its target's. [Limit: >= 0]
  float listenRange = 30.f;
  // The share of the search range left for a crouching player (prone: three quarters of that).
  // [Limit: >= 0]
  float sneakRangeMod = 0.4f;

  // Run-time state shared with the framework.
  Ref<AudioSource> vocalFx;
  Ref<NpcSpawner> SpawnerComponent;
  bool spawned = false;
  Ref<GameObject> target;
  Ref<NpcAgent> TargetAIComponent;
  float targetEyeHeight = 0.f;
  bool playerIsBehind = false;
  glm::vec3 lastVisibleTargetPosition{0.f};
  bool heardPlayer = false;
  bool damaged = false;
  bool playerAttacked = false;
  float attackedTime = 0.f;
  float attackTime = 0.f;
  bool orderedMove = false;
  bool cancelRotate = false;
  bool followed = false;
  std::uint32_t searchMask = 0;

  // The agent's eye point.
  glm::vec3 eyePoint() const;

  // Orders the framework gives; the agent's loops carry them out.
  virtual void GoToPosition(glm::vec3 position, bool runToPos) = 0;
  virtual void CommandNPC() = 0;
  virtual void startSpawn() = 0;
  virtual void startTurn(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) = 0;
  // What the player looks like to this soldier now.
  virtual const PlayerSide& playerSide() const = 0;
  // Hooks the soldier's damage component up to it: the attacked time and the reaction to a
  // hit, and at death the soldier leaves the registry and its spawner, stops every routine, its
  // navigation agent and its own decisions. The game's agent calls it before its first frame.
  void followDamage();
  // Says one of the move-order clips, non-positional; false when it has none.
  bool sayMoveOrder();

protected:
  NpcAgent() = default;
};

}  // namespace sl
