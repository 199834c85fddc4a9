#pragma once
#include <glm/vec3.hpp>

namespace sl {

// The light, sky and fog one frame is drawn with; colours are linear 0..1.
struct SceneLighting {
  struct Sun {
    bool enabled = false;
    // The way the light travels (a light's forward axis), unit length.
    glm::vec3 direction{0.3f, -0.8f, 0.5f};
    glm::vec3 color{1.f, 0.96f, 0.88f};
    float intensity = 1.f;
    bool shadows = true;
    // 0 leaves shadows invisible, 1 fully dark (but for ambient).
    float shadowStrength = 0.85f;
    // Shadows are drawn out to this distance from the camera.
    float shadowDistance = 60.f;
  };

  Sun sun;
  glm::vec3 ambient{0.36f, 0.38f, 0.42f};
  bool fog = false;
  glm::vec3 fogColor{0.70f, 0.76f, 0.82f};
  float fogStart = 40.f;
  float fogEnd = 300.f;
  glm::vec3 skyTop{0.24f, 0.45f, 0.78f};
  glm::vec3 skyHorizon{0.72f, 0.80f, 0.88f};
  glm::vec3 skyGround{0.33f, 0.31f, 0.28f};
};

}  // namespace sl
