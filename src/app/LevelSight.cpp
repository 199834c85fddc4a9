/*
 * Casts rays against the level's world to answer questions of sight and footing. playerEyes builds
 * on the other two: groundBelow finds the floor at each ring point, and a sight line from the
 * start's standing eye decides whether that point counts.
 */
#include "app/LevelSight.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "npc/AI.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/Weapon.h"
#include "platform/physics/Physics.h"

namespace sl {
namespace {

constexpr int kPlayerLayer = 11;
// Both character layers are cleared, so a body on them neither blocks a line nor passes for
// ground.
constexpr std::uint32_t kWorld = AI::kSearchMask & ~layerBit(kPlayerLayer) & ~layerBit(Weapon::kNpcLayer);
// A line ending on a surface (a head over a parapet) is not blocked by that surface.
constexpr float kEndSlack = 0.05f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

GameObject* LevelSight::blocker(glm::vec3 from, glm::vec3 to) {
  const float distance = glm::distance(from, to);
  // Returning here also keeps the division below from meeting a zero distance.
  if (distance <= kEndSlack) return nullptr;
  auto hit = Physics::raycast(from, (to - from) / distance, distance - kEndSlack, kWorld);
  return hit ? hit->object : nullptr;
}

std::optional<float> LevelSight::groundBelow(glm::vec3 feet, float drop) {
  constexpr float kAbove = 0.3f;
  // Starting 0.3 above the feet finds ground slightly higher than them too: with a drop of 0.5 the
  // ray is 0.8 long and ends 0.5 below.
  auto hit = Physics::raycast(feet + glm::vec3(0.f, kAbove, 0.f), {0.f, -1.f, 0.f}, kAbove + drop, kWorld);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

std::vector<glm::vec3> LevelSight::playerEyes(glm::vec3 start, float standEye, float crouchEye) {
  // The start is kept without a ground test, so two rings of eight give 2 to 34 eyes.
  std::vector<glm::vec3> feet = {start};
  const glm::vec3 startEye = start + glm::vec3(0.f, standEye, 0.f);
  for (const float radius : kStepRings)
    for (int i = 0; i < kPointsPerRing; ++i) {
      const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(kPointsPerRing);
      const glm::vec3 spot = start + glm::vec3(std::sin(angle) * radius, 0.f, std::cos(angle) * radius);
      const std::optional<float> ground = groundBelow(spot, kStepDrop);
      if (!ground) continue;
      const glm::vec3 there{spot.x, *ground, spot.z};
      if (clear(startEye, there + glm::vec3(0.f, standEye, 0.f))) feet.push_back(there);
    }
  std::vector<glm::vec3> eyes;
  for (const glm::vec3& f : feet) {
    eyes.push_back(f + glm::vec3(0.f, standEye, 0.f));
    eyes.push_back(f + glm::vec3(0.f, crouchEye, 0.f));
  }
  return eyes;
}

}  // namespace sl
