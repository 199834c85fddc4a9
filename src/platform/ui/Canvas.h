#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace sl {

// The root of a UI: every widget among its descendants is laid out against `referenceResolution`
// and drawn on top of the cameras. A disabled canvas hides (and disables) every widget under it.
class Canvas : public Component {
public:
  static void reflect(Reflect<Canvas>& r);

  // The screen the layout was designed for, in UI units.
  glm::vec2 referenceResolution{1280.f, 720.f};
  // How the UI scales on other screens. Fitting follows whichever of the width and the height
  // keeps the whole reference layout inside the screen (a wide window follows the height, a
  // tall one the width), so nothing anchored inside the reference is cut or pushed together.
  bool fitReference = true;
  // Without fitting: 0 follows the width, 1 the height, between blends the two
  // (geometrically, so halving the width and doubling the height cancel out).
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in ascending order; higher ones lie on top and take the pointer first.
  int sortOrder = 0;

  // Pixels per UI unit on a screen of that size, times the UI's text scale (see UiService) for a
  // canvas in an engine.
  float scaleFactor(glm::vec2 screenSize) const;
  // The whole screen in this canvas's UI units: what a widget placed from the canvas's centre
  // can reach (wider than the reference on a wide screen, smaller with a larger text scale).
  glm::vec2 sizeInUnits(glm::vec2 screenSize) const { return screenSize / scaleFactor(screenSize); }

  // False when a canvas on the object or one of its ancestors is disabled.
  static bool visible(const GameObject& object);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  // Which canvas came first, for canvases of equal sortOrder.
  std::uint64_t serial() const { return serial_; }

private:
  float screenScale(glm::vec2 screenSize) const;

  std::uint64_t serial_ = 0;
};

}  // namespace sl
