/*
 * Runs a weapon frame by frame: onUpdate advances a reload, times out the muzzle flash, eases the
 * camera and then turns the player's controls into startReload and fire. A shot spends a round,
 * casts a ray from the view camera, hands one struck object to onHit and finally kicks the view.
 * The inventory found among the parents supplies player, camera, look and controls, so without it
 * the weapon neither fires nor reads input. Timing rests on stamps of game time, such as
 * nextFireTime_ and reloadStartTime_, compared with the current time.
 */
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

// Gives the reference a type of its own, since gameState is asked for its state by type.
struct SharedWeapon {
  Ref<Weapon> weapon;
};

Ref<Weapon>& sharedWeapon() { return gameState<SharedWeapon>().weapon; }

void requireWeaponMagazine(const Weapon& weapon, LoadContext& context) {
  requireMagazine(context, "magazineSize", weapon.magazine.magazineSize, "round", "fireInterval",
                  weapon.shot.fireInterval);
}

}  // namespace

void Weapon::reflect(Reflect<Weapon>& r) {
  r.field("hasWeapon", &Weapon::hasWeapon)
      .record(&Weapon::shot)
      .record(&Weapon::magazine)
      .record(&Weapon::handling)
      .record(&Weapon::accuracy)
      .record(&Weapon::effects)
      .runtimeField("roundsInMagazine", &Weapon::roundsInMagazine_)
      .runtimeField("reloading", &Weapon::reloading_)
      .runtimeField("reloadProgress", &Weapon::reloadProgress_)
      .runtimeField("fireStartTime", &Weapon::fireStartTime_)
      .runtimeField("releaseTimer", &Weapon::releaseTimer_)
      .runtimeField("lastCharacterHitTime", &Weapon::lastCharacterHitTime_)
      .runtimeField("lastHitKilled", &Weapon::lastHitKilled_)
      .runtimeField("lastHitHead", &Weapon::lastHitHead_)
      .op("Fire", &Weapon::fire)
      .op("Reload", &Weapon::startReload)
      .check(requireWeaponMagazine);
}

// Both hooks must be set, one to decide and one to start the replay; if either is missing the hit
// is applied at once.
bool Weapon::armedForReplay(const BodyPartDamage& part, const HitRecord& hit) {
  const GameHooks::BulletReplay& replay = gameHooks().bulletReplay;
  return replay.armed && replay.fire && replay.armed(part, hit);
}

Weapon* Weapon::shared() { return sharedWeapon().get(); }

void Weapon::onCreate() {
  sharedWeapon() = this;
  roundsInMagazine_ = magazine.magazineSize;
  // Recorded before any reload can draw on the reserve, as refillReserve fills back up to this
  // number.
  givenReserve_ = magazine.reserveRounds;
}

// Drops the old fire interval and any kept press, so a weapon enabled again does not answer a
// click made before it was put away.
void Weapon::onEnable() {
  nextFireTime_ = 0.f;
  pendingPressTime_ = -1.f;
}

// A reload cut short moves no rounds, as they change hands only in finishReload. The flash is
// hidden here because its timeout sits in onUpdate, which cannot be counted on while disabled.
void Weapon::onDisable() {
  cancelReload();
  if (effects.muzzleFlash) effects.muzzleFlash->setActive(false);
}

WeaponInventory* Weapon::inventory() const { return gameObject().getComponentInParent<WeaponInventory>(); }

// An empty magazine does not make this false: fire has to get through to play the click and start
// the reload.
bool Weapon::readyToFire() const {
  const WeaponInventory* holder = inventory();
  return isActiveAndEnabled() && hasWeapon && holder && holder->currentWeapon == this && holder->weaponRaised() &&
         !reloading_ && Time::time() >= nextFireTime_;
}

// Factor on both spread and recoil, 1 when standing or without a body. Prone is asked first, so it
// wins over crouched.
float Weapon::steadiness() const {
  const WeaponInventory* holder = inventory();
  const BodyMovement* body = holder ? holder->body.get() : nullptr;
  if (!body) return 1.f;
  return body->prone() ? accuracy.proneSteadiness : body->crouched() ? accuracy.crouchSteadiness : 1.f;
}

glm::vec3 Weapon::spreadDirection(const glm::vec3& forward) const {
  const WeaponInventory* holder = inventory();
  const bool aimed = holder && holder->player && holder->player->aiming;
  const float spread = (aimed ? accuracy.aimSpread : accuracy.hipSpread) * steadiness();
  // Without spread nothing is drawn from the Weapons stream, so the settings affect how many
  // numbers a shot uses up.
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
  // Leaves before anything of a shot happens: no round is spent, no shot is counted and
  // fireStartTime_ stays. With a fireInterval of 0.1 the next click comes 0.25 seconds later at
  // the earliest.
  if (roundsInMagazine_ <= 0) {
    // One click per press rather than a rattle while "Fire" is held.
    nextFireTime_ = now + std::max(shot.fireInterval, 0.25f);
    if (effects.dryFireSound) AudioSource::playClipAtPoint(effects.dryFireSound, transform().position(), 1.f);
    startReload();
    return false;
  }
  --roundsInMagazine_;
  nextFireTime_ = now + shot.fireInterval;
  fireStartTime_ = now;
  // Counted before the ray is cast, so a miss counts as a shot too.
  if (RunStats* stats = RunStats::of(holder.player ? &holder.player->gameObject() : nullptr)) stats->countShot();

  const glm::vec3 muzzle = effects.muzzleFlash ? effects.muzzleFlash->transform().position() : transform().position();
  if (effects.fireSound) AudioSource::playClipAtPoint(effects.fireSound, muzzle, 1.f);
  if (effects.muzzleFlash) {
    // Off and on again, so each shot of a quick burst throws its own flash particles.
    effects.muzzleFlash->setActive(false);
    effects.muzzleFlash->setActive(true);
    flashOffTime_ = now + effects.muzzleFlashSeconds;
  }

  // Without a camera the round is still spent and heard, but it strikes nothing.
  if (view) {
    const Transform& eye = view->transform();
    const glm::vec3 direction = spreadDirection(eye.forward());
    const GameObject* self = holder.player ? &holder.player->gameObject() : nullptr;
    // Takes the first entry that passes both checks and stops, so one round affects one object.
    for (const RaycastHit& hit : Physics::raycastAll(eye.position(), direction, shot.range, shot.layerMask)) {
      if (!hit.object) continue;
      // The player's own capsule and leaning head are around the eye.
      if (self && (hit.object == self || hit.object->transform().isChildOf(self->transform()))) continue;
      onHit(hit, direction);
      break;
    }
  }

  // Comes after the ray, so the kick moves the aim of the next shot and not of this one. The
  // sideways draw follows the two for spread, and that order is part of what a replay repeats.
  if (holder.look) {
    const float kick = steadiness();
    holder.look->addRecoil(accuracy.recoilUp * kick,
                           Random::range(RandomStream::Weapons, -1.f, 1.f) * accuracy.recoilSideways * kick);
  }
  return true;
}

// Only marks the start: the rounds move when onUpdate sees reloadSeconds gone by, and until then
// readyToFire is false. Asking again during a reload returns false and does not restart it.
bool Weapon::startReload() {
  if (reloading_ || roundsInMagazine_ >= magazine.magazineSize || magazine.reserveRounds <= 0 || !isActiveAndEnabled())
    return false;
  reloading_ = true;
  reloadProgress_ = 0.f;
  reloadStartTime_ = Time::time();
  if (effects.reloadSound) AudioSource::playClipAtPoint(effects.reloadSound, transform().position(), 1.f);
  return true;
}

bool Weapon::hasRoundsLeft() const {
  // Before onCreate roundsInMagazine_ is still 0, so the magazine's size stands in for its load.
  if (givenReserve_ < 0) return magazine.magazineSize > 0 || magazine.reserveRounds > 0;
  return roundsInMagazine_ > 0 || magazine.reserveRounds > 0;
}

bool Weapon::refillReserve() {
  // A reserve above the given amount is left alone, not cut down.
  if (magazine.reserveRounds >= givenReserve_) return false;
  magazine.reserveRounds = givenReserve_;
  return true;
}

void Weapon::cancelReload() {
  reloading_ = false;
  reloadProgress_ = 0.f;
}

void Weapon::finishReload() {
  // The smaller of the gap and the reserve. With 8 of 30 rounds in and 10 in reserve it takes 10,
  // leaving 18 and 0; with 50 in reserve it takes 22, leaving 30 and 28.
  const int taken = std::min(magazine.magazineSize - roundsInMagazine_, magazine.reserveRounds);
  roundsInMagazine_ += taken;
  magazine.reserveRounds -= taken;
  cancelReload();
}

void Weapon::easeFieldOfView() {
  const WeaponInventory* holder = inventory();
  // A normal field of view of 0 or less counts as not set; easing towards it would collapse the
  // view.
  if (!holder || !holder->viewCamera || !holder->look || holder->look->normalFieldOfView <= 0.f) return;
  const bool aimed = holder->player && holder->player->aiming && holder->weaponRaised();
  const float target = aimed ? handling.zoomFieldOfView : holder->look->normalFieldOfView;
  Camera& camera = *holder->viewCamera;
  // Closes a share of the gap that follows from the time passed, so the easing keeps its pace at
  // different frame rates. With a zoomSpeed of 10, a frame of 0.1 seconds covers about 63 percent
  // of what is left.
  camera.fieldOfView += (target - camera.fieldOfView) * (1.f - std::exp(-handling.zoomSpeed * Time::deltaTime()));
}

// Reading only the held state would lose a click that began and ended between two frames, and
// reading only the press would lose one made a moment before the weapon was ready.
void Weapon::followFireInput(const PlayerControls& controls, float now) {
  if (controls.firePressed) pendingPressTime_ = now;
  if (pendingPressTime_ >= 0.f && now > pendingPressTime_ + kPressKeptSeconds) pendingPressTime_ = -1.f;
  const bool wanted = pendingPressTime_ >= 0.f || (shot.automatic && controls.fireHeld);
  if (!wanted || !readyToFire()) return;
  // Cleared before firing, so one press is answered once, even if the answer is only an empty
  // click.
  pendingPressTime_ = -1.f;
  fire();
}

void Weapon::onUpdate() {
  const float now = Time::time();
  if (reloading_) {
    // A reloadSeconds of 0 or less finishes on the first update instead of dividing by zero.
    reloadProgress_ =
        magazine.reloadSeconds > 0.f ? std::min((now - reloadStartTime_) / magazine.reloadSeconds, 1.f) : 1.f;
    // Done before the input is read, so a waiting press can fire in this same frame.
    if (reloadProgress_ >= 1.f) finishReload();
  }
  if (effects.muzzleFlash && effects.muzzleFlash->activeSelf() && now >= flashOffTime_)
    effects.muzzleFlash->setActive(false);
  easeFieldOfView();

  WeaponInventory* holder = inventory();
  const PlayerControls* controls = holder ? holder->controls.get() : nullptr;
  if (controls && !controls->frozen && Time::timeScale() > 0.f) {
    // Reload goes first: when both are pressed in one frame and the reload starts, readyToFire
    // turns false and the press waits.
    if (controls->reloadPressed) startReload();
    followFireInput(*controls, now);
  }
  // Set after the input, so a reload begun in this frame already shows.
  if (holder && holder->aimAndBob) holder->aimAndBob->reloading = reloading_;
}

}  // namespace sl
