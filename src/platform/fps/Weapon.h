#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/HitRecord.h"
#include "platform/fps/ImpactEffect.h"
#include "platform/fps/WeaponParameters.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RaycastHit.h"

namespace sl {

class PlayerControls;
class WeaponInventory;

// One of the player's weapons, on a weapon object under the weapon holder. While it is in hand
// it fires hitscan shots from the view's centre (the main camera) through physics, counts its
// magazine and reserve, reloads, kicks the view and eases the camera to its zoomed field of
// view while the player aims. Spread and recoil are smaller aimed, crouched and prone.
class Weapon : public Component {
public:
  static constexpr int executionOrder = ExecutionOrder::weapon;
  // Physics layer of the characters' hit colliders.
  static constexpr int kNpcLayer = 13;
  // A press that comes a little before the weapon can fire (the fire interval still running) is
  // kept this long, seconds, and fires as soon as it can.
  static constexpr float kPressKeptSeconds = 0.2f;

  static void reflect(Reflect<Weapon>& r);

  // Whether the player carries this weapon; the inventory skips the others.
  bool hasWeapon = false;
  // Designer-set, one record per concern.
  WeaponShot shot;
  WeaponMagazine magazine;
  WeaponHandling handling;
  WeaponAccuracy accuracy;
  WeaponEffects effects;

  // Rounds in the magazine now, and whether a reload is under way.
  int roundsInMagazine() const { return roundsInMagazine_; }
  bool reloading() const { return reloading_; }
  // 0 when a reload starts, 1 when its rounds are in.
  float reloadProgress() const { return reloadProgress_; }
  // Game time of the latest shot (a held burst renews it each round): soldiers hear the shot
  // for a while after it. Long ago at the start.
  float fireStartTime() const { return fireStartTime_; }
  // When the melee release ended; no melee, so 0.
  float releaseTimer() const { return releaseTimer_; }
  // The latest hit on a character, for the hit marker: game time, and whether it killed or
  // struck the head.
  float lastCharacterHitTime() const { return lastCharacterHitTime_; }
  bool lastHitKilled() const { return lastHitKilled_; }
  bool lastHitHead() const { return lastHitHead_; }

  // The most recently created weapon, which a finished bullet replay hands the hit back to.
  static Weapon* shared();

  // Whether it can shoot now: in hand, raised, not reloading, past the fire interval.
  bool readyToFire() const;
  // Fires one shot now if readyToFire; an empty magazine clicks instead. Returns whether it fired.
  bool fire();
  // Starts a reload when the magazine is not full and the reserve holds rounds.
  bool startReload();
  // Whether a round is left to fire, in the magazine or the reserve (a weapon not yet taken
  // into hand still has the full load it was given).
  bool hasRoundsLeft() const;
  // Fills the reserve back up to what the weapon was given; returns whether it took rounds.
  bool refillReserve();
  void cancelReload();

  // Handles one object a shot struck, `direction` the shot's unit direction.
  void onHit(const RaycastHit& hit, const glm::vec3& direction);
  // The stored hit's body-part damage, then its impact effects (the end of a bullet replay).
  // The hit is kept for all weapons, so whichever instance the replay reaches applies the one
  // that was shot, with the impacts of the weapon that shot it; it is applied once.
  void applyDeferredHit();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

private:
  // A hit kept for a bullet replay; the struck objects are weak, they may be gone by then.
  struct DeferredHit {
    Ref<Weapon> shooter;
    HitRecord record;
    Ref<BodyPartDamage> part;
    Ref<GameObject> object;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    std::string surface;
    bool markable = true;
    bool pending = false;
  };

  static DeferredHit& deferredHit();
  static bool armedForReplay(const BodyPartDamage& part, const HitRecord& hit);
  WeaponInventory* inventory() const;
  float steadiness() const;
  glm::vec3 spreadDirection(const glm::vec3& forward) const;
  void finishReload();
  void applyBodyPartDamage(BodyPartDamage& part, const HitRecord& record);
  void noteCharacterHit(const Damageable& body, bool wasAlive, bool head);
  // Into the shooter's run: a shot that struck a character able to take it.
  static void countHit(const GameObject& struck, const GameObject* shooter);
  void playImpact(const DeferredHit& hit) const;
  const ImpactEffect* impactFor(const std::string& surface) const;
  void easeFieldOfView();
  void followFireInput(const PlayerControls& controls, float now);

  // Tests set up a magazine or a moment after a shot through this seam (tests/platform/fps/WeaponProbe.h).
  friend class WeaponProbe;
  int roundsInMagazine_ = 0;
  bool reloading_ = false;
  float reloadProgress_ = 0.f;
  float fireStartTime_ = -1000.f;
  float releaseTimer_ = 0.f;
  float lastCharacterHitTime_ = -1000.f;
  bool lastHitKilled_ = false;
  bool lastHitHead_ = false;
  float nextFireTime_ = 0.f;
  // The reserve the weapon was given, kept when it is first taken into hand; -1 before then.
  int givenReserve_ = -1;
  float reloadStartTime_ = 0.f;
  float flashOffTime_ = 0.f;
  // Game time of a press of "Fire" not yet answered by a shot; below 0: none.
  float pendingPressTime_ = -1.f;
};

}  // namespace sl
