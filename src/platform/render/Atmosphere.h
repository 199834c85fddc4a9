#pragma once
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/render/SceneLighting.h"

namespace sl {

// A scene's ambient light, sky gradient and distance fog; the first enabled one applies, and a
// scene without one gets the defaults in SceneLighting.
class Atmosphere : public Component {
public:
  static void reflect(Reflect<Atmosphere>& r);

  glm::vec4 ambient{SceneLighting{}.ambient, 1.f};
  glm::vec4 skyTop{SceneLighting{}.skyTop, 1.f};
  glm::vec4 skyHorizon{SceneLighting{}.skyHorizon, 1.f};
  glm::vec4 skyGround{SceneLighting{}.skyGround, 1.f};
  bool fog = SceneLighting{}.fog;
  glm::vec4 fogColor{SceneLighting{}.fogColor, 1.f};
  // Linear fog, in world units from the camera.
  float fogStart = SceneLighting{}.fogStart;
  float fogEnd = SceneLighting{}.fogEnd;

  // Writes ambient, sky and fog into `lighting`.
  void apply(SceneLighting& lighting) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
