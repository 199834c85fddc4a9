/*
 * Fires a soldier's gun. fire() lets off the first shot and sets how many follow, onUpdate
 * releases those one per fireInterval, and both go through shootOnce, which scatters the aim,
 * casts the ray, passes the damage on and then produces the flash, sound, caption and tracer. The
 * agent on the same object supplies the eye point, the aim point and the search mask. An empty
 * magazine blocks firing until onUpdate refills it.
 */
#include "platform/fps/NpcAttack.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/CaptionService.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/HitRecord.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerSide.h"
#include "platform/fps/Tracer.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace sl {
namespace {

// The object itself counts as under the root; a null object does not.
bool isUnder(const GameObject* object, const GameObject* root) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

// A direction within `degrees` of `dir`, spread evenly over the cone's disc.
glm::vec3 scatter(const glm::vec3& dir, float degrees) {
  if (degrees <= 0.f) return dir;
  // Close to vertical, the cross product with up shrinks towards zero and could not be normalized
  // reliably, so a fixed side is used.
  const glm::vec3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(dir, math::kUp)) : math::kRight;
  const float around = Random::range(RandomStream::Weapons, 0.f, 360.f);
  // A disc's area grows with the square of its radius, hence the root: for 4 degrees, a draw of
  // 0.25 gives 2, so a quarter of the shots fall in the inner quarter of the area.
  const float off = degrees * std::sqrt(Random::value(RandomStream::Weapons));
  const glm::vec3 axis = math::angleAxis(around, dir) * side;
  return glm::normalize(math::angleAxis(off, axis) * dir);
}

}  // namespace

NpcAgent* NpcAttack::shooter() const { return getComponent<NpcAgent>(); }

void NpcAttack::onCreate() { ammo = magazineSize; }

void NpcAttack::fire() {
  // A call that comes too early or during a reload is dropped, not queued.
  if (reloading_ || Time::time() - lastShot_ < fireInterval) return;
  shootOnce();
  // The shot just fired is taken off: a burstShots of 3 leaves 2, plus the random extra.
  burstLeft_ = std::max(0, burstShots - 1) + Random::range(RandomStream::Soldiers, 0, randomExtraShots + 1);
}

bool NpcAttack::burstMayGoOn() const {
  const NpcAgent* agent = shooter();
  if (!agent || !agent->target) return false;
  const PlayerSide& side = agent->playerSide();
  if (side.isPlayerOrLean(agent->target.get())) return true;
  // A soldier's agent is disabled at its death, so this also ends a burst at a target that has
  // died.
  return agent->TargetAIComponent && agent->TargetAIComponent->isActiveAndEnabled();
}

void NpcAttack::onUpdate() {
  const float now = Time::time();
  if (muzzleFlash && muzzleFlash->activeSelf() && now >= flashEnds_) muzzleFlash->setActive(false);
  if (reloading_ && now >= reloadEnds_) {
    reloading_ = false;
    ammo = magazineSize;
  }
  // At most one shot leaves per update; a long frame is not made up for with several.
  if (burstLeft_ <= 0 || reloading_ || now - lastShot_ < fireInterval) return;
  if (!burstMayGoOn()) {
    burstLeft_ = 0;
    return;
  }
  // Counted down before the shot, as shootOnce itself resets the count when the magazine runs out.
  --burstLeft_;
  shootOnce();
}

void NpcAttack::shootOnce() {
  NpcAgent* agent = shooter();
  if (!agent) return;
  const float now = Time::time();
  lastShot_ = now;
  ++shotsFired;

  const glm::vec3 origin = agent->eyePoint();
  // Aims where the target was last seen, not where it is now, so a target behind cover draws fire
  // at its old place.
  const glm::vec3 toAim = agent->lastVisibleTargetPosition - origin;
  const float distance = glm::length(toAim);
  // With the aim point at the eye there is no direction to normalize, so the body's forward
  // serves.
  const glm::vec3 aimDir = distance > 1e-4f ? toAim / distance : transform().forward();
  // The cone widens with distance: a base of 1 degree and 0.05 per unit make 2 degrees at 20
  // units.
  const glm::vec3 dir = scatter(aimDir, baseInaccuracy + inaccuracyPerUnit * distance);

  glm::vec3 end = origin + dir * range;
  bool hitPlayer = false;
  // Stops at the first hit outside the shooter, so it counts on the hits arriving nearest first.
  for (const RaycastHit& hit : Physics::raycastAll(origin, dir, range, agent->searchMask)) {
    if (isUnder(hit.object, &gameObject())) continue;
    // Set for whatever was struck, so the tracer and the near-miss test also end at a wall that
    // takes no damage.
    end = hit.point;
    hitPlayer = hit.object->getComponentInParent<PlayerBody>() != nullptr;
    HitRecord record;
    record.damage = damage;
    record.direction = dir;
    record.attackerPosition = transform().position();
    record.attacker = &gameObject();
    record.bodyPart = hit.object;
    if (auto* body = hit.object->getComponentInParent<PlayerBody>()) body->applyDamage(record);
    else if (auto* victim = hit.object->getComponentInParent<Damageable>()) victim->applyDamage(record);
    break;
  }

  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    flashEnds_ = now + 0.05f;
  }
  if (gunshot) AudioSource::playClipAtPoint(gunshot, origin, gunshotVolume);
  captionShot(origin, end, hitPlayer);
  if (tracerSeconds > 0.f) spawnTracer(origin + dir * 0.5f, end);

  if (--ammo <= 0) {
    reloading_ = true;
    reloadEnds_ = now + reloadTime;
    burstLeft_ = 0;
  }
}

void NpcAttack::captionShot(const glm::vec3& origin, const glm::vec3& end, bool hitPlayer) {
  CaptionService& captions = Engine::current().service<CaptionService>();
  if (!captions.captionsOn) return;
  const NpcAgent* agent = shooter();
  // A shot aimed at the player counts as gunfire even when it misses; the near-miss test is for
  // shots meant for others.
  const bool atPlayer = hitPlayer || (agent && agent->target && agent->target->getComponentInParent<PlayerBody>());
  if (atPlayer) {
    captions.caption("Gunfire", origin);
    return;
  }
  const PlayerBody* player = findObjectOfType<PlayerBody>();
  if (!player) return;
  // The shot's nearest pass by the player's chest.
  const glm::vec3 chest = player->transform().position() + glm::vec3(0.f, 1.2f, 0.f);
  const glm::vec3 path = end - origin;
  // The share of the path at which it passes closest, clamped to its ends. From (0,0) to (10,0)
  // with the chest at (4,1) it is 40 / 100 = 0.4, so the distance is taken from (4,0) and comes to
  // 1. The small floor avoids dividing by zero on an empty path.
  const float along = glm::clamp(glm::dot(chest - origin, path) / std::max(glm::dot(path, path), 1e-6f), 0.f, 1.f);
  if (glm::distance(origin + path * along, chest) <= nearMissDistance) captions.caption("Near miss", origin);
}

void NpcAttack::spawnTracer(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 span = to - from;
  const float length = glm::length(span);
  // Besides skipping streaks too short to see, this keeps the division by length below away from
  // zero.
  if (length < 0.1f) return;
  GameObject* tracer = GameObject::create("Tracer");
  // Placed at the middle of the span because the scale along z stretches it equally both ways.
  tracer->transform().setPositionAndRotation(from + span * 0.5f, math::lookRotation(span / length));
  tracer->transform().setLocalScale({0.025f, 0.025f, length});
  auto* renderer = tracer->addComponent<MeshRenderer>();
  renderer->castShadows = false;
  Material& material = renderer->material();
  material.shader = ShaderKind::Transparent;
  material.color = {1.f, 0.85f, 0.4f, 0.9f};
  tracer->addComponent<Tracer>()->seconds = tracerSeconds;
}

}  // namespace sl
