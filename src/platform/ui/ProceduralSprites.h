#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace sl {

// Pictures the UI makes in code rather than reading from content/sprites: white shapes on a
// transparent ground, so an image's colour tints them.
//   "Scope"  a black mask with a round window that darkens towards its edge and a reticle
//            (crosshair with thick outer posts and range marks): the sniper scope overlay.
//   "Circle" a filled disc.   "Ring" a circle's outline.   "Star" a five-pointed star.
//   "Cross"  two diagonal strokes, an X.   "Tick"   a check mark.
//   "PortraitBody", "PortraitHead", "PortraitHelmet", "PortraitRifle": the layers of a
//            soldier's head-and-shoulders picture, each tinted with one of its colours.
class ProceduralSprites {
public:
  // None for other names.
  static std::optional<Image> make(const std::string& name);
  static bool has(const std::string& name);
};

}  // namespace sl
