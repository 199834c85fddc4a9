#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace sl {

// One hit as every source of damage hands it over: shots of the player and of soldiers,
// explosions, a replayed bullet flight. A deferred hit is kept for a while, so the objects it
// names are weak.
struct HitRecord {
  float damage = 0.f;
  // Unit vector along which the hit travelled (from the attacker towards the struck body).
  glm::vec3 direction{0.f, 0.f, 1.f};
  glm::vec3 attackerPosition{0.f};
  // None: unknown (a console kill, a fall).
  Ref<GameObject> attacker{};
  bool byPlayer = false;
  bool byExplosion = false;
  // The struck collider's object and the push it gets when the body falls.
  Ref<GameObject> bodyPart{};
  float force = 0.f;
};

}  // namespace sl
