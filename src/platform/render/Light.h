#pragma once
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/render/SceneLighting.h"

namespace sl {

// The scene's directional light (the sun), shining along the object's forward axis. Only the
// first enabled one lights the scene.
class Light : public Component {
public:
  static void reflect(Reflect<Light>& r);

  glm::vec4 color{SceneLighting::Sun{}.color, 1.f};
  float intensity = SceneLighting::Sun{}.intensity;
  bool shadows = SceneLighting::Sun{}.shadows;
  // 0 leaves shadows invisible, 1 fully dark but for ambient light.
  float shadowStrength = SceneLighting::Sun{}.shadowStrength;
  // Shadows are drawn out to this distance from the camera.
  float shadowDistance = SceneLighting::Sun{}.shadowDistance;

  // The sun as this light gives it.
  SceneLighting::Sun sun() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
