#include "platform/fps/Damageable.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/GameHooks.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace sl {
namespace {

// A NaN or a negative amount would break or heal the character: it is refused.
bool takesDamage(float damage) { return std::isfinite(damage) && damage >= 0.f; }

}  // namespace

void Damageable::onCreate() { hitPoints = initialHitPoints; }

void Damageable::addHitListener(HitListener listener) { hitListeners_.push_back(std::move(listener)); }

void Damageable::addDeathListener(std::function<void(Damageable&)> listener) {
  deathListeners_.push_back(std::move(listener));
}

void Damageable::applyDamage(const HitRecord& hit) {
  if (isDead()) return;
  if (!takesDamage(hit.damage)) {
    Log::warning("Damageable on \"" + name() + "\": refused damage " + std::to_string(hit.damage) +
                 " (expected a positive number)");
    return;
  }
  attackedTime = Time::time();
  if (hit.attacker) attacker = hit.attacker;
  Ref<Damageable> self(this);
  const auto listeners = hitListeners_;
  for (const auto& listener : listeners) {
    listener(*this, hit);
    if (!self) return;
  }
  if (isDead()) return;

  const float taken = dealt(hit);
  if (fromBehind(hit)) hitPoints -= taken;
  else hitPoints = taken >= hitPoints ? 0.f : hitPoints - taken;
  if (hitPoints > 0.f) return;

  // The report comes first, so the wave bookkeeping is done before the body changes.
  if (const auto& report = gameHooks().killReport) report(*this);
  die(hit.direction);
}

bool Damageable::fromBehind(const HitRecord& hit) const { return hit.byPlayer && !hit.byExplosion && attackerBehind; }

float Damageable::dealt(const HitRecord& hit) const {
  return fromBehind(hit) ? hit.damage * behindDamageMultiplier : hit.damage;
}

bool Damageable::wouldKill(const HitRecord& hit) const {
  return !isDead() && takesDamage(hit.damage) && dealt(hit) >= hitPoints;
}

void Damageable::die(const glm::vec3& attackDirection) {
  Ref<Damageable> self(this);
  const auto listeners = deathListeners_;
  for (const auto& listener : listeners) {
    listener(*this);
    if (!self) return;
  }

  for (AudioSource* voice : gameObject().getComponents<AudioSource>()) voice->stop();

  // Face the shot so the body falls away from it.
  glm::vec3 flat{attackDirection.x, 0.f, attackDirection.z};
  if (glm::length(flat) > 1e-4f) transform().setRotation(math::lookRotation(-glm::normalize(flat)));

  if (Animator* animator = getComponent<Animator>()) animator->setBool("Dead", true);
  // A body lying on the ground no longer stops shots or blocks sight at standing height.
  for (Collider* collider : gameObject().getComponentsInChildren<Collider>()) collider->setEnabled(false);
}

}  // namespace sl
