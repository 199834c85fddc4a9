/*
 * Describes the five weapon parameter records to the reflection system, field by field. Each
 * record has its own reflect function, and a nonNegative() or limit() call belongs to the field
 * named just before it, so a new field must not be put between a field and its limit.
 */
#include "platform/fps/WeaponParameters.h"

#include "platform/engine/GameObject.h"

namespace sl {

void WeaponShot::reflect(Reflect<WeaponShot>& r) {
  // fireInterval carries no limit in this chain, so a change to its range belongs in the weapon's
  // load check.
  r.field("damage", &WeaponShot::damage)
      .nonNegative()
      .field("range", &WeaponShot::range)
      .nonNegative()
      .field("layerMask", &WeaponShot::layerMask)
      .field("fireInterval", &WeaponShot::fireInterval)
      .field("automatic", &WeaponShot::automatic)
      .field("silent", &WeaponShot::silent);
}

void WeaponMagazine::reflect(Reflect<WeaponMagazine>& r) {
  r.field("magazineSize", &WeaponMagazine::magazineSize)
      .field("reserveRounds", &WeaponMagazine::reserveRounds)
      .nonNegative()
      .field("reloadSeconds", &WeaponMagazine::reloadSeconds)
      .nonNegative();
}

void WeaponHandling::reflect(Reflect<WeaponHandling>& r) {
  r.field("zoomFieldOfView", &WeaponHandling::zoomFieldOfView)
      .limit(0.0, 180.0)
      .field("zoomSpeed", &WeaponHandling::zoomSpeed)
      .nonNegative()
      .field("readyTime", &WeaponHandling::readyTime)
      .nonNegative()
      .field("meleeSwingDelay", &WeaponHandling::meleeSwingDelay)
      .nonNegative()
      .field("firstPersonAimInThirdPerson", &WeaponHandling::firstPersonAimInThirdPerson);
}

void WeaponAccuracy::reflect(Reflect<WeaponAccuracy>& r) {
  // The steadiness values are multipliers capped at 1, so a low stance can reduce spread and
  // recoil but not add to them: 0.7 turns a hipSpread of 1.5 into 1.05 degrees.
  r.field("recoilUp", &WeaponAccuracy::recoilUp)
      .nonNegative()
      .field("recoilSideways", &WeaponAccuracy::recoilSideways)
      .nonNegative()
      .field("hipSpread", &WeaponAccuracy::hipSpread)
      .limit(0.0, 90.0)
      .field("aimSpread", &WeaponAccuracy::aimSpread)
      .limit(0.0, 90.0)
      .field("crouchSteadiness", &WeaponAccuracy::crouchSteadiness)
      .limit(0.0, 1.0)
      .field("proneSteadiness", &WeaponAccuracy::proneSteadiness)
      .limit(0.0, 1.0);
}

void WeaponEffects::reflect(Reflect<WeaponEffects>& r) {
  // Only the flash time is a number with a range; the other fields are references, clips and a
  // list.
  r.field("muzzleFlash", &WeaponEffects::muzzleFlash)
      .field("muzzleFlashSeconds", &WeaponEffects::muzzleFlashSeconds)
      .nonNegative()
      .field("fireSound", &WeaponEffects::fireSound)
      .field("dryFireSound", &WeaponEffects::dryFireSound)
      .field("reloadSound", &WeaponEffects::reloadSound)
      .field("impacts", &WeaponEffects::impacts);
}

}  // namespace sl
