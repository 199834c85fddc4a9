#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Material.h"

namespace sl {

// A burst of small camera-facing squares (sparks, dust, smoke, a muzzle flash) thrown from the
// object's position in a cone around its forward axis. Each lives `lifetime` seconds of game
// time, slowing under gravity, its size and colour easing from the start to the end values.
// A system keeps at most `maxParticles`, and all systems together at most kTotalBudget;
// emissions beyond either are dropped.
class Particles : public Component {
public:
  static constexpr int kTotalBudget = 2048;

  static void reflect(Reflect<Particles>& r) {
    r.field("emitOnEnable", &Particles::emitOnEnable)
        .field("maxParticles", &Particles::maxParticles)
        .field("lifetime", &Particles::lifetime)
        .field("speed", &Particles::speed)
        .field("speedVariation", &Particles::speedVariation)
        .field("spreadAngle", &Particles::spreadAngle)
        .field("startSize", &Particles::startSize)
        .field("endSize", &Particles::endSize)
        .field("startColor", &Particles::startColor)
        .field("endColor", &Particles::endColor)
        .field("gravity", &Particles::gravity)
        .field("drag", &Particles::drag)
        .field("layer", &Particles::layer);
  }

  // How many to throw each time the component is enabled (an impact made for one burst).
  int emitOnEnable = 0;
  int maxParticles = 64;
  // Seconds.
  float lifetime = 0.5f;
  // Units per second at emission, varied by up to +- speedVariation of itself.
  float speed = 3.f;
  float speedVariation = 0.5f;
  // Degrees off the forward axis; 180 throws in every direction.
  float spreadAngle = 25.f;
  float startSize = 0.06f;
  float endSize = 0.02f;
  glm::vec4 startColor{1.f, 0.9f, 0.6f, 1.f};
  glm::vec4 endColor{0.4f, 0.4f, 0.4f, 0.f};
  // Share of the world's gravity that pulls the particles down.
  float gravity = 1.f;
  // Per second: the share of speed lost is 1 - exp(-drag * t).
  float drag = 1.f;
  // The physics-layer number the squares are drawn on (the weapon layer for a muzzle flash).
  // -1: the object's own layer.
  int layer = -1;

  // Throws up to `count` new particles; returns how many the budgets let through.
  int emit(int count);
  int liveCount() const { return static_cast<int>(live_.size()); }
  // Live particles across every system.
  static int totalLive();

  // The squares to draw this frame, facing a camera with that rotation.
  void appendDrawItems(std::vector<DrawItem>& items, const glm::quat& cameraRotation);

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onDestroy() override;

private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
  };
  void clear();

  std::vector<Particle> live_;
  // One per live particle, since each has its own colour along its life.
  std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace sl
