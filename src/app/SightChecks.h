#pragma once
#include <string>
#include <vector>

namespace sl {

struct GameUnderCheck;
struct LevelUnderCheck;

// What sees what: every soldier in sight of the player's start or of a few steps from it (or,
// when it can walk, at least not cut off on a piece of mesh of its own), and every hunter's
// way ending where it can see the player, by the soldiers' own firing-position query.
class SightChecks {
public:
  static void run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings);
};

}  // namespace sl
