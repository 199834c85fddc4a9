#include "platform/fps/Weapon.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/MagazineCheck.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"

namespace sl {
namespace {

struct SharedWeapon {
  Ref<Weapon> weapon;
};

Ref<Weapon>& sharedWeapon() { return gameState<SharedWeapon>().weapon; }

void requireWeaponMagazine(const Weapon& weapon, LoadContext& context) {
  requireMagazine(context, "magazineSize", weapon.magazineSize, "round", "fireInterval", weapon.fireInterval);
}

}  // namespace

void Weapon::reflect(Reflect<Weapon>& r) {
  r.field("hasWeapon", &Weapon::hasWeapon)
      .field("damage", &Weapon::damage)
      .field("range", &Weapon::range).nonNegative()
      .field("layerMask", &Weapon::layerMask)
      .field("fireInterval", &Weapon::fireInterval)
      .field("automatic", &Weapon::automatic)
      .field("magazineSize", &Weapon::magazineSize)
      .field("reserveRounds", &Weapon::reserveRounds)
      .field("reloadSeconds", &Weapon::reloadSeconds).nonNegative()
      .field("zoomFieldOfView", &Weapon::zoomFieldOfView).nonNegative()
      .field("zoomSpeed", &Weapon::zoomSpeed).nonNegative()
      .field("silent", &Weapon::silent)
      .field("muzzleFlash", &Weapon::muzzleFlash)
      .field("muzzleFlashSeconds", &Weapon::muzzleFlashSeconds).nonNegative()
      .field("readyTime", &Weapon::readyTime).nonNegative()
      .field("meleeSwingDelay", &Weapon::meleeSwingDelay).nonNegative()
      .field("firstPersonAimInThirdPerson", &Weapon::firstPersonAimInThirdPerson)
      .field("recoilUp", &Weapon::recoilUp)
      .field("recoilSideways", &Weapon::recoilSideways)
      .field("hipSpread", &Weapon::hipSpread)
      .field("aimSpread", &Weapon::aimSpread)
      .field("crouchSteadiness", &Weapon::crouchSteadiness)
      .field("proneSteadiness", &Weapon::proneSteadiness)
      .field("fireSound", &Weapon::fireSound)
      .field("dryFireSound", &Weapon::dryFireSound)
      .field("reloadSound", &Weapon::reloadSound)
      .field("impacts", &Weapon::impacts)
      .runtimeField("roundsInMagazine", &Weapon::roundsInMagazine)
      .runtimeField("reloading", &Weapon::reloading)
      .runtimeField("reloadProgress", &Weapon::reloadProgress)
      .runtimeField("fireStartTime", &Weapon::fireStartTime)
      .runtimeField("releaseTimer", &Weapon::releaseTimer)
      .runtimeField("lastCharacterHitTime", &Weapon::lastCharacterHitTime)
      .runtimeField("lastHitKilled", &Weapon::lastHitKilled)
      .runtimeField("lastHitHead", &Weapon::lastHitHead)
      .op("Fire", &Weapon::fire)
      .op("Reload", &Weapon::startReload)
      .check(requireWeaponMagazine);
}

bool Weapon::armedForReplay(const BodyPartDamage& part, const HitRecord& hit) {
  const GameHooks::BulletReplay& replay = gameHooks().bulletReplay;
  return replay.armed && replay.fire && replay.armed(part, hit);
}

Weapon* Weapon::shared() { return sharedWeapon().get(); }

void Weapon::onCreate() {
  sharedWeapon() = this;
  roundsInMagazine = magazineSize;
  givenReserve_ = reserveRounds;
}

void Weapon::onEnable() {
  nextFireTime_ = 0.f;
  pendingPressTime_ = -1.f;
}

void Weapon::onDisable() {
  cancelReload();
  if (muzzleFlash) muzzleFlash->setActive(false);
}

WeaponInventory* Weapon::inventory() const { return gameObject().getComponentInParent<WeaponInventory>(); }

bool Weapon::readyToFire() const {
  const WeaponInventory* holder = inventory();
  return isActiveAndEnabled() && hasWeapon && holder && holder->currentWeapon == this && holder->weaponRaised() &&
         !reloading && Time::time() >= nextFireTime_;
}

float Weapon::steadiness() const {
  const WeaponInventory* holder = inventory();
  const BodyMovement* body = holder ? holder->body.get() : nullptr;
  if (!body) return 1.f;
  return body->prone ? proneSteadiness : body->crouched ? crouchSteadiness : 1.f;
}

glm::vec3 Weapon::spreadDirection(const glm::vec3& forward) const {
  const WeaponInventory* holder = inventory();
  const bool aimed = holder && holder->player && holder->player->aiming;
  const float spread = (aimed ? aimSpread : hipSpread) * steadiness();
  if (spread <= 0.f) return forward;
  // One draw a statement: the order of a call's arguments is the compiler's choice, and a
  // replay must draw in the same order on every build.
  const float u = Random::value(RandomStream::Weapons);
  const float v = Random::value(RandomStream::Weapons);
  return math::directionInCone(forward, spread, u, v);
}

bool Weapon::fire() {
  if (!readyToFire()) return false;
  const float now = Time::time();
  WeaponInventory& holder = *inventory();
  const Camera* view = holder.viewCamera.get();
  if (roundsInMagazine <= 0) {
    // One click per press rather than a rattle while "Fire" is held.
    nextFireTime_ = now + std::max(fireInterval, 0.25f);
    if (dryFireSound) AudioSource::playClipAtPoint(dryFireSound, transform().position(), 1.f);
    startReload();
    return false;
  }
  --roundsInMagazine;
  nextFireTime_ = now + fireInterval;
  fireStartTime = now;
  if (RunStats* stats = RunStats::of(holder.player ? &holder.player->gameObject() : nullptr)) stats->countShot();

  const glm::vec3 muzzle = muzzleFlash ? muzzleFlash->transform().position() : transform().position();
  if (fireSound) AudioSource::playClipAtPoint(fireSound, muzzle, 1.f);
  if (muzzleFlash) {
    // Off and on again, so each shot of a quick burst throws its own flash particles.
    muzzleFlash->setActive(false);
    muzzleFlash->setActive(true);
    flashOffTime_ = now + muzzleFlashSeconds;
  }

  if (view) {
    const Transform& eye = view->transform();
    const glm::vec3 direction = spreadDirection(eye.forward());
    const GameObject* self = holder.player ? &holder.player->gameObject() : nullptr;
    for (const RaycastHit& hit : Physics::raycastAll(eye.position(), direction, range, layerMask)) {
      if (!hit.object) continue;
      // The player's own capsule and leaning head are around the eye.
      if (self && (hit.object == self || hit.object->transform().isChildOf(self->transform()))) continue;
      onHit(hit, direction);
      break;
    }
  }

  if (holder.look) {
    const float kick = steadiness();
    holder.look->addRecoil(recoilUp * kick, Random::range(RandomStream::Weapons, -1.f, 1.f) * recoilSideways * kick);
  }
  return true;
}

bool Weapon::startReload() {
  if (reloading || roundsInMagazine >= magazineSize || reserveRounds <= 0 || !isActiveAndEnabled()) return false;
  reloading = true;
  reloadProgress = 0.f;
  reloadStartTime_ = Time::time();
  if (reloadSound) AudioSource::playClipAtPoint(reloadSound, transform().position(), 1.f);
  return true;
}

bool Weapon::hasRoundsLeft() const {
  if (givenReserve_ < 0) return magazineSize > 0 || reserveRounds > 0;
  return roundsInMagazine > 0 || reserveRounds > 0;
}

bool Weapon::refillReserve() {
  if (reserveRounds >= givenReserve_) return false;
  reserveRounds = givenReserve_;
  return true;
}

void Weapon::cancelReload() {
  reloading = false;
  reloadProgress = 0.f;
}

void Weapon::finishReload() {
  const int taken = std::min(magazineSize - roundsInMagazine, reserveRounds);
  roundsInMagazine += taken;
  reserveRounds -= taken;
  cancelReload();
}

void Weapon::easeFieldOfView() {
  const WeaponInventory* holder = inventory();
  if (!holder || !holder->viewCamera || !holder->look || holder->look->normalFieldOfView <= 0.f) return;
  const bool aimed = holder->player && holder->player->aiming && holder->weaponRaised();
  const float target = aimed ? zoomFieldOfView : holder->look->normalFieldOfView;
  Camera& camera = *holder->viewCamera;
  camera.fieldOfView += (target - camera.fieldOfView) * (1.f - std::exp(-zoomSpeed * Time::deltaTime()));
}

// Reading only the held state would lose a click that began and ended between two frames, and
// reading only the press would lose one made a moment before the weapon was ready.
void Weapon::followFireInput(const PlayerControls& controls, float now) {
  if (controls.firePressed) pendingPressTime_ = now;
  if (pendingPressTime_ >= 0.f && now > pendingPressTime_ + kPressKeptSeconds) pendingPressTime_ = -1.f;
  const bool wanted = pendingPressTime_ >= 0.f || (automatic && controls.fireHeld);
  if (!wanted || !readyToFire()) return;
  pendingPressTime_ = -1.f;
  fire();
}

void Weapon::onUpdate() {
  const float now = Time::time();
  if (reloading) {
    reloadProgress = reloadSeconds > 0.f ? std::min((now - reloadStartTime_) / reloadSeconds, 1.f) : 1.f;
    if (reloadProgress >= 1.f) finishReload();
  }
  if (muzzleFlash && muzzleFlash->activeSelf() && now >= flashOffTime_) muzzleFlash->setActive(false);
  easeFieldOfView();

  WeaponInventory* holder = inventory();
  const PlayerControls* controls = holder ? holder->controls.get() : nullptr;
  if (controls && !controls->frozen && Time::timeScale() > 0.f) {
    if (controls->reloadPressed) startReload();
    followFireInput(*controls, now);
  }
  if (holder && holder->aimAndBob) holder->aimAndBob->reloading = reloading;
}

}  // namespace sl
