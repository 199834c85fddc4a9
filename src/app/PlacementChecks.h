#pragma once
#include <string>
#include <vector>

namespace sl {

struct GameUnderCheck;
struct LevelUnderCheck;

// Where things stand: the player's start on something solid and inside nothing, every soldier
// and waypoint where an agent joins the mesh, every soldier within the reach of a weapon.
class PlacementChecks {
public:
  static void run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings);
};

}  // namespace sl
