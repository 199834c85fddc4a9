#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"

namespace sl {

// A picture or a plain coloured panel filling its rectangle; shown while enabled and active.
// (Named apart from the render layer's Image, which is a picture in memory.)
class UiImage : public Component {
public:
  static void reflect(Reflect<UiImage>& r);

  // content/sprites/NAME.png, or a picture made in code (see ProceduralSprites): "Scope" (a
  // black mask with a round window and a reticle), "Circle", "Ring", "Cross", "Star", "Tick", "Arrow" (pointing up),
  // "Vignette" (edges and corners), the portrait layers. Empty: a plain panel of `color`.
  std::string sprite;
  // The panel's colour, or the tint multiplied onto the picture.
  glm::vec4 color{1.f};
  // How much of the picture shows, from the left edge: 0 nothing, 1 all of it.
  float fillAmount = 1.f;
  // Fits the picture inside the rectangle at its own aspect ratio; the scope covers the rest of
  // the rectangle with the picture's border colour instead.
  bool preserveAspect = false;
  // Degrees the picture turns clockwise about its rectangle's centre (a full picture only).
  float rotationDegrees = 0.f;
  // Stops clicks from reaching buttons beneath it (window backgrounds); overlays leave it off.
  bool blocksPointer = false;
  // A window's shade over the screen beneath. Only the topmost one draws, so a window opened
  // over another does not darken the screen twice.
  bool dimsScreen = false;
};

}  // namespace sl
