#include "player/HudPalette.h"

namespace sl {

const std::vector<HudPalette>& HudPalette::all() {
  // Red and green meet in both red-green deficiencies, so those two lean on blue against orange
  // and yellow; tritanopia loses blue against yellow, so it leans on red against cyan.
  constexpr glm::vec4 white{1.f, 1.f, 1.f, 0.9f}, text{0.97f, 0.96f, 0.92f, 1.f};
  constexpr glm::vec4 blue{0.f, 0.45f, 0.7f, 0.9f}, orange{0.9f, 0.6f, 0.f, 0.9f}, yellow{0.95f, 0.9f, 0.25f, 1.f},
      skyBlue{0.35f, 0.7f, 0.95f, 1.f};
  constexpr glm::vec4 teal{0.f, 0.65f, 0.65f, 0.9f}, crimson{0.9f, 0.15f, 0.35f, 1.f}, cyan{0.f, 0.8f, 0.8f, 1.f},
      paleCyan{0.55f, 0.95f, 0.95f, 1.f};
  static const std::vector<HudPalette> palettes = {
      {"Deuteranopia", blue, orange, white, yellow, skyBlue, orange, skyBlue, text, yellow},
      {"Protanopia", blue, orange, white, yellow, skyBlue, orange, skyBlue, text, yellow},
      {"Tritanopia", teal, crimson, white, cyan, crimson, crimson, cyan, text, paleCyan},
  };
  return palettes;
}

const HudPalette* HudPalette::forChoice(int choice) {
  if (choice < 1 || choice > static_cast<int>(all().size())) return nullptr;
  return &all()[static_cast<size_t>(choice - 1)];
}

}  // namespace sl
