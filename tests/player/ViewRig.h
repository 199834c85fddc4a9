#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "player/ScopeHandler.h"
#include "player/ShootBullet.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// The player's view on a floor: the look rig with the main camera (60 degrees) and the weapon
// camera "weaponCam", a holder of two carried weapons, "scoped" (ScopeHandler with the overlay
// "scopeImage", the slider "zoomSlider" from 40 down to 10 degrees and "txtMagnification")
// and "plain" (a ScopeHandler without scope), a soldier "Soldier" 25 units ahead (100 hit
// points, "head" 4x and "torso" 1x on layer 13), and "ShootBullet" with its camera "BulletCam".
// Shots from the hip go exactly where the view points; the content is the game's own.
class ViewRigTest : public EngineTest {
protected:
  ViewRigTest();
  void loadViewRig(const std::string& extraObjects = "");

  GameObject& object(const std::string& name);
  void tap(const std::string& button);
  void aimAt(const std::string& name);
  void waitUntilRaised();

  PlayerCharacter* player = nullptr;
  AimAndBob* aimAndBob = nullptr;
  WeaponInventory* inventory = nullptr;
  Weapon* scoped = nullptr;
  ScopeHandler* scope = nullptr;
  Slider* slider = nullptr;
  Camera* weaponCamera = nullptr;
  Damageable* soldier = nullptr;
  ShootBullet* bulletCamera = nullptr;
};

}  // namespace sl::testing
