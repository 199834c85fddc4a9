#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sl {

class Engine;
class GameController;
class NavCrowd;
class NavIslands;
class NavPathfinder;
struct LevelUnderCheck;

// What every level's checks share: the loaded "GamePlay", its mesh, and the player's numbers.
struct GameUnderCheck {
  const GameController* controller = nullptr;
  const NavPathfinder* paths = nullptr;  // none without a mesh: the mesh checks say so once
  const NavCrowd* crowd = nullptr;
  const NavIslands* islands = nullptr;
  std::vector<LevelUnderCheck> levels;
  float standEye = 1.6f;
  float crouchEye = 1.0f;
  float standHeight = 1.8f;
  float capsuleRadius = 0.3f;
  // The farthest any of the player's weapons hits; 0 when the player carries none.
  float weaponRange = 0.f;
};

// The part of --validate-data that knows the game: loads "GamePlay" as a run does (its
// navigation mesh included), puts every level's geometry in the world at once (they lie far
// apart) and checks what would break play but loads fine: soldiers and routes off the mesh,
// waves naming another level's soldiers, level lists that disagree, a start inside something,
// soldiers the player can never see or reach, hunters whose way ends out of sight.
class GameChecks {
public:
  static constexpr const char* kScene = "GamePlay";

  // Needs a current engine with the game's modules; leaves "GamePlay" loaded. One line per
  // finding, each naming the level and the object; none for a content folder without the scene.
  static std::vector<std::string> run(Engine& engine);
};

}  // namespace sl
