#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/PositionGrid.h"

namespace sl {

class NpcAgent;
struct PlayerSide;

// Every soldier's agent in the scene, kept by the object "NPC Manager". Agents add themselves
// before their first frame and the damage component takes them out at death; an agent whose
// object is gone reads as none and is skipped, so a soldier removed by its spawn roll never
// counts as a live entry.
class NpcRegistry : public Component {
public:
  static void reflect(Reflect<NpcRegistry>&) {}

  // The registry of the scene's "NPC Manager", or none. A walk over every object by name.
  static NpcRegistry* find();
  // The one `kept` holds while it is still in play, else found again and kept: callers that
  // ask every frame walk the objects only when the registry they had is gone.
  static NpcRegistry* find(Ref<NpcRegistry>& kept);

  void add(NpcAgent& agent);
  void remove(NpcAgent& agent);
  // Live agents in the order they were added.
  std::vector<NpcAgent*> agents() const;

  // The nearest hostile soldier or the player within range of `position`, written into the
  // agent's target fields; never clears a target. Equally near soldiers: the earlier one.
  // Soldiers are looked up through a grid of where they stood at the first search since the
  // crowd last moved them, the frame began or the list changed: one placed by hand during a
  // frame's decisions is found at its new place from the next frame on.
  void findTarget(NpcAgent& agent, const glm::vec3& position, float range, int faction, const PlayerSide& player);

  // The player's order to move to a point: every following or ordered friendly soldier that
  // takes orders goes there at a run and stops following; the first one with a move clip says it.
  void moveOrder(const glm::vec3& point);

private:
  // The entry's agent while it lives and is not being destroyed, else none.
  static NpcAgent* live(const Ref<NpcAgent>& entry);
  // The grid of the live entries' places, by their index in agents_.
  const PositionGrid& grid();

  std::vector<Ref<NpcAgent>> agents_;
  PositionGrid grid_;
  // When the grid was built: after how many crowd moves, in which frame; and whether the list
  // changed since.
  std::uint64_t gridCrowdMoves_ = 0;
  std::uint64_t gridFrame_ = 0;
  bool gridStale_ = true;
};

}  // namespace sl
