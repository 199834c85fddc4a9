#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace sl {

// The HUD's colours for one colour-vision deficiency: every pair that tells the player something
// (health from low health, a hit from a head shot from a kill, a subtitle from a caption, the
// soldier markers from the damage arrow) stays far apart in that deficiency's vision.
struct HudPalette {
  // The deficiency it serves, as the "ColorPalette" setting names it.
  std::string name;
  glm::vec4 health;
  glm::vec4 lowHealth;
  glm::vec4 hit;
  glm::vec4 headShot;
  glm::vec4 kill;
  glm::vec4 damageArrow;
  glm::vec4 soldierMarker;
  glm::vec4 subtitle;
  glm::vec4 caption;

  // Deuteranopia, protanopia, tritanopia.
  static const std::vector<HudPalette>& all();
  // The palette of a "ColorPalette" choice; none for 0 (off: the designer's colours) or an
  // index without one.
  static const HudPalette* forChoice(int choice);
};

}  // namespace sl
