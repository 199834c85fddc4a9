#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

class Engine;

// The world's state a replay checks, as named fields each reduced to a hash: every soldier in
// the registry and the player (each run-time field of each of its components, the ammunition of
// the weapon in hand, its pose), the wave, the scene, the random streams and the clock. Equal
// worlds list the same fields in the same order with the same hashes.
class StateDigest {
public:
  struct Field {
    std::string name;  // "levelObj2/waves1/enemies0 AI.targetVisible"
    std::uint64_t hash;
  };
  static std::vector<Field> fields(Engine& engine);
  static std::uint64_t whole(const std::vector<Field>& fields);
  // A cheap check for every step: the clock, the random streams, and the player's and each
  // soldier's position and hit points.
  static std::uint8_t stepCheck(Engine& engine);
};

}  // namespace sl
