#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/render/Camera.h"

namespace sl {

// The weapons the player carries, on the weapon holder: the weapon objects in a fixed order,
// the one in hand, and switching between the carried ones ("Switch Weapon") by lowering the
// weapon in hand for lowerSeconds and raising the next over its ready time. Only the weapon in
// hand is active. It also finds, once, the player's parts its weapons act through.
class WeaponInventory : public Component {
public:
  static constexpr int executionOrder = ExecutionOrder::weapon;

  static void reflect(Reflect<WeaponInventory>& r) {
    r.field("weaponOrder", &WeaponInventory::weaponOrder)
        .field("firstWeapon", &WeaponInventory::firstWeapon)
        .field("lowerSeconds", &WeaponInventory::lowerSeconds)
        .nonNegative()
        .field("lowerDistance", &WeaponInventory::lowerDistance)
        .field("controls", &WeaponInventory::controls)
        .field("player", &WeaponInventory::player)
        .field("body", &WeaponInventory::body)
        .field("look", &WeaponInventory::look)
        .field("aimAndBob", &WeaponInventory::aimAndBob)
        .field("viewCamera", &WeaponInventory::viewCamera)
        .runtimeField("currentWeapon", &WeaponInventory::currentWeapon)
        .runtimeField("currentSlot", &WeaponInventory::currentSlot)
        .runtimeField("lastSwitchTime", &WeaponInventory::lastSwitchTime)
        .runtimeField("switching", &WeaponInventory::switching)
        .runtimeField("offHandThrowActive", &WeaponInventory::offHandThrowActive)
        .op("SwitchWeapon", &WeaponInventory::SwitchWeapon)
        .op("SelectWeapon", &WeaponInventory::SelectWeapon);
  }

  // The weapon objects, slot by slot; each carries a Weapon.
  std::vector<Ref<GameObject>> weaponOrder;
  // The slot in hand when the level starts; a slot not carried gives the first carried one.
  int firstWeapon = 0;
  float lowerSeconds = 0.3f;
  // How far down (units) the weapon in hand goes while lowered.
  float lowerDistance = 0.3f;
  // The player's parts; none: the first of each in the scene (the camera: the main camera).
  Ref<PlayerControls> controls;
  Ref<PlayerCharacter> player;
  Ref<BodyMovement> body;
  Ref<PlayerLook> look;
  Ref<AimAndBob> aimAndBob;
  Ref<Camera> viewCamera;

  // The weapon in hand; none while nothing is carried.
  Ref<Weapon> currentWeapon;
  int currentSlot = -1;
  // Game time at which the weapon in hand came into hand (started rising).
  float lastSwitchTime = -1000.f;
  // Lowering the weapon in hand before the next comes up.
  bool switching = false;
  // A thrown grenade in the other hand; there are no grenades, so never set.
  bool offHandThrowActive = false;

  // The weapon of a slot that holds one; none for an empty or out-of-range slot.
  Weapon* weaponAt(int slot) const;
  // Whether the weapon in hand is up: not lowering, and its ready time has passed.
  bool weaponRaised() const;
  // 0 up, 1 all the way down.
  float loweredAmount() const;
  // Whether no carried weapon has a round left, in its magazine or its reserve.
  bool outOfRounds() const;
  // Fills the reserve of every carried weapon back up; returns whether any took rounds.
  bool refillReserves();

  // To the next carried slot after the one in hand, wrapping; nothing when it is the only one.
  void SwitchWeapon();
  // Lowers the weapon in hand and raises the one in `slot`, if carried.
  void SelectWeapon(int slot);

  void onStart() override;
  void onUpdate() override;

private:
  void takeInHand(int slot);
  void placeLowered();

  std::vector<glm::vec3> restPositions_;
  int nextSlot_ = -1;
  float switchStartTime_ = 0.f;
};

}  // namespace sl
