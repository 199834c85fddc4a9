#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace sl {

class Engine;
class GameObject;
class NpcRegistry;

// The world's state a replay checks, as named fields each reduced to a hash: every soldier in
// the registry and the player (each run-time field of each of its components, the ammunition of
// the weapon in hand, its pose), the wave, the scene, the random streams and the clock. Equal
// worlds list the same fields in the same order with the same hashes.
class StateDigest {
public:
  struct Field {
    std::string name;  // "levelObj2/waves1/enemies0 AI.targetVisible"; empty unless asked for
    std::uint64_t hash;
  };
  explicit StateDigest(Engine& engine) : engine_(engine) {}

  // With `named` false the names stay empty: checking costs no strings, naming only when a
  // difference needs it.
  std::vector<Field> fields(bool named = true);
  // Of the hashes, in order (the names do not count).
  static std::uint64_t whole(const std::vector<Field>& fields);
  // A cheap check for every step: the clock, the random streams, and the player's and each
  // soldier's position and hit points.
  std::uint8_t stepCheck();

private:
  // The soldiers in the registry's order, then the player.
  const std::vector<GameObject*>& characters();

  Engine& engine_;
  // Looked up again only after a scene load: a search by name each step would cost more than
  // the check.
  Ref<NpcRegistry> registry_;
  std::uint64_t registryScene_ = ~std::uint64_t{0};
  std::vector<GameObject*> characters_;
};

}  // namespace sl
