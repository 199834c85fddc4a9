/*
 * Simulates short-lived particles on the CPU and turns each into a camera-facing quad. emit() adds
 * them within two budgets, onUpdate() ages, moves and removes them, and appendDrawItems() gives
 * the renderer one item apiece. A count shared by all systems backs the total budget, so every
 * change to the size of `live_` must be matched there.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/math/Math.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderService.h"

namespace sl {
namespace {

int& totalLiveCount() {
  static int count = 0;
  return count;
}

constexpr glm::vec3 kGravity{0.f, -9.81f, 0.f};

}  // namespace

int Particles::totalLive() { return totalLiveCount(); }

int Particles::emit(int count) {
  // With maxParticles 64, 60 live here and 2040 live overall, room is min(4, 8) = 4, so emit(10)
  // makes 4. Lowering maxParticles below the live count makes room negative, hence the clamp to 0
  // next.
  const int room = std::min(maxParticles - liveCount(), kTotalBudget - totalLiveCount());
  const int made = std::clamp(count, 0, std::max(room, 0));
  const glm::vec3 origin = transform().position();
  const glm::vec3 axis = transform().forward();
  for (int i = 0; i < made; ++i) {
    // A speed of 3 with variation 0.5 gives 1.5 to 4.5.
    const float s = speed * (1.f + speedVariation * (Random::value(RandomStream::Effects) * 2.f - 1.f));
    // One draw a statement: the order of a call's arguments is the compiler's choice.
    const float u = Random::value(RandomStream::Effects);
    const float v = Random::value(RandomStream::Effects);
    live_.push_back({origin, math::directionInCone(axis, spreadAngle, u, v) * s, 0.f});
  }
  totalLiveCount() += made;
  return made;
}

void Particles::onEnable() {
  gameObject().engine()->service<RenderService>().add(this);
  if (emitOnEnable > 0) emit(emitOnEnable);
}

void Particles::onDisable() {
  gameObject().engine()->service<RenderService>().remove(this);
  clear();
}

// Does nothing after onDisable(), as an empty list subtracts 0 from the total.
void Particles::onDestroy() { clear(); }

void Particles::clear() {
  // Must come before the list is emptied, or the particles would stay counted against the total.
  totalLiveCount() -= liveCount();
  live_.clear();
}

void Particles::onUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;
  // Exponential decay makes drag independent of frame rate: two steps of dt / 2 multiply to the
  // same factor as one of dt.
  const float keep = std::exp(-drag * dt);
  for (Particle& p : live_) {
    p.age += dt;
    p.velocity = p.velocity * keep + kGravity * gravity * dt;
    p.position += p.velocity * dt;
  }
  const auto dead = std::remove_if(live_.begin(), live_.end(), [this](const Particle& p) { return p.age >= lifetime; });
  // Counted before erase(), which invalidates `dead`.
  totalLiveCount() -= static_cast<int>(live_.end() - dead);
  live_.erase(dead, live_.end());
}

void Particles::appendDrawItems(std::vector<DrawItem>& items, const glm::quat& cameraRotation) {
  // The pool grows to the largest number drawn so far and is reused. Draw items hold raw pointers
  // to these materials, and the unique_ptrs keep the addresses fixed when the vector grows.
  while (materials_.size() < live_.size())
    materials_.push_back(std::make_unique<Material>("Particle", ShaderKind::Transparent));
  const glm::mat4 facing = glm::mat4_cast(cameraRotation);
  const int drawLayer = layer >= 0 ? layer : gameObject().layer();
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const Particle& p = live_[i];
    // A lifetime of 0 counts as fully aged, avoiding a division by zero.
    const float t = lifetime > 0.f ? std::clamp(p.age / lifetime, 0.f, 1.f) : 1.f;
    const float size = startSize + (endSize - startSize) * t;
    Material& material = *materials_[i];
    material.color = startColor + (endColor - startColor) * t;
    DrawItem item;
    item.mesh = Primitives::mesh(PrimitiveType::Quad).get();
    item.material = &material;
    // Applied right to left: sized, turned to the camera, then moved into place.
    item.world = glm::translate(glm::mat4(1.f), p.position) * facing * glm::scale(glm::mat4(1.f), glm::vec3(size));
    item.layer = drawLayer;
    item.castShadows = false;
    items.push_back(item);
  }
}

}  // namespace sl
