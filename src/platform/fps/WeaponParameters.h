#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/RefCodec.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/ImpactEffect.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {

class GameObject;

// What a designer sets on a weapon, one record per concern. The weapon's field table lists each
// record's fields under their own names, so files and the console see them flat.

struct WeaponShot {
  static void reflect(Reflect<WeaponShot>& r);
  // Hit points a body shot takes, before the body part's multiplier. [Limit: >= 0]
  float damage = 40.f;
  // Units a shot reaches. [Limit: >= 0]
  float range = 600.f;
  std::uint32_t layerMask = kAllLayers;
  // Seconds between shots. [Limit: >= 0, kept by the weapon's load check]
  float fireInterval = 0.15f;
  // Set: fires while "Fire" is held; clear: one shot per press. Either way a press fires a
  // round, even one let go within the frame it began.
  bool automatic = false;
  // Never heard by soldiers.
  bool silent = false;
};

struct WeaponMagazine {
  static void reflect(Reflect<WeaponMagazine>& r);
  // Rounds a full magazine holds; the weapon starts with it full. [Limit: >= 1, kept by the
  // weapon's load check]
  int magazineSize = 0;
  // Rounds carried besides the magazine; counts down as reloads take them. [Limit: >= 0]
  int reserveRounds = 60;
  // Seconds a reload takes. [Limit: >= 0]
  float reloadSeconds = 2.f;
};

struct WeaponHandling {
  static void reflect(Reflect<WeaponHandling>& r);
  // Vertical degrees the view camera eases to while the player aims (the scope writes it).
  // [Limit: 0 to 180]
  float zoomFieldOfView = 30.f;
  // Per second: how fast the field of view follows. [Limit: >= 0]
  float zoomSpeed = 10.f;
  // Seconds from coming into hand until it fires or aims. [Limit: >= 0]
  float readyTime = 0.4f;
  // Seconds of a melee swing's wind-up; a weapon with one keeps the third person's view out
  // while aiming. This weapon has no melee, so 0. [Limit: >= 0]
  float meleeSwingDelay = 0.f;
  // Aiming with it in third person switches to first person until the aim ends.
  bool firstPersonAimInThirdPerson = true;
};

struct WeaponAccuracy {
  static void reflect(Reflect<WeaponAccuracy>& r);
  // Degrees the view kicks up and, at random either way, sideways per shot. [Limit: >= 0]
  float recoilUp = 1.f;
  float recoilSideways = 0.25f;
  // Cone half-angle of a shot, degrees, from the hip and aimed. [Limit: 0 to 90]
  float hipSpread = 1.5f;
  float aimSpread = 0.f;
  // Spread and recoil are multiplied by these in the low stances. [Limit: 0 to 1]
  float crouchSteadiness = 0.7f;
  float proneSteadiness = 0.5f;
};

struct WeaponEffects {
  static void reflect(Reflect<WeaponEffects>& r);
  // Shown for muzzleFlashSeconds at each shot (its Particles, if any, throw a burst); its
  // position is where a replayed bullet starts.
  Ref<GameObject> muzzleFlash;
  // [Limit: >= 0]
  float muzzleFlashSeconds = 0.05f;
  ClipPtr fireSound;
  ClipPtr dryFireSound;
  ClipPtr reloadSound;
  std::vector<ImpactEffect> impacts;
};

}  // namespace sl
