#pragma once
#include <string>

#include "PlayerRig.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"

namespace sl::testing {

// The player rig with a weapon holder of four slots: 0 "rifle" (carried, 5 rounds and 3 in
// reserve, 0.5 s to raise), 1 "pistol" (carried, silent), 2 "crate" (no weapon) and 3 "spare"
// (not carried), and a soldier 30 units ahead: "Soldier" with a head and a torso hit collider
// on layer 13 (head 4x, torso 1x). Shots from the hip go exactly where the view points.
class WeaponRigTest : public PlayerRigTest {
protected:
  WeaponRigTest();
  void loadWeaponRig(const std::string& extraObjects = "");

  // Turns the view onto a hit collider (or any object) by name.
  void aimAt(const std::string& name);
  // Runs until the weapon in hand is raised.
  void waitUntilRaised();

  WeaponInventory* inventory = nullptr;
  Weapon* rifle = nullptr;
  Weapon* pistol = nullptr;
  Damageable* soldier = nullptr;
};

}  // namespace sl::testing
