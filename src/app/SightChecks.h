#pragma once
#include <string>
#include <vector>

namespace sl {

struct GameUnderCheck;
struct LevelUnderCheck;

// What sees what: every soldier in sight of the player's start or of a few steps from it, or
// else drawn out by a shot at a soldier of its wave to a firing position that sees the start
// (the soldiers' own query); and every hunter's way ending where it can see the player.
class SightChecks {
public:
  static void run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings);
};

}  // namespace sl
