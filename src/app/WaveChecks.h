#pragma once
#include <string>
#include <vector>

namespace sl {

struct GameUnderCheck;
struct LevelUnderCheck;

// What the waves and the level lists name: each wave only its own level's soldiers, each once;
// the level list and the level records the same levels in the same order, with their pictures.
class WaveChecks {
public:
  static void run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings);
  static void runLists(const GameUnderCheck& game, std::vector<std::string>& findings);
};

}  // namespace sl
