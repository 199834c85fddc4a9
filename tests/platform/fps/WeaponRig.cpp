/*
 * Extends the player rig with a weapon holder and a soldier to shoot at, and gives tests the two
 * steps that usually come before a shot. loadWeaponRig must run first, as it sets the pointers
 * that aimAt and waitUntilRaised use; then a test waits for the raise, aims and fires.
 */
#include "WeaponRig.h"

#include "platform/engine/Content.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace sl::testing {

// Set before a scene is loaded, because the rifle names sounds that come from the content
// directory.
WeaponRigTest::WeaponRigTest() { Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content"); }

// The caller's objects go in front of this text, so they must end with a comma, as this text does
// for loadRig.
void WeaponRigTest::loadWeaponRig(const std::string& extraObjects) {
  loadRig(extraObjects + R"(
    {"id": "weapons", "name": "weapons", "components": [{"type": "WeaponInventory",
      "weaponOrder": ["rifle", "pistol", "crate", "spare"], "lowerSeconds": 0.3, "viewCamera": "mainCam",
      "look": "rig", "player": "player", "body": "player", "controls": "player", "aimAndBob": "player"}],
     "children": [
       {"id": "rifle", "name": "rifle", "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 5,
         "reserveRounds": 3, "fireInterval": 0.2, "readyTime": 0.5, "reloadSeconds": 1.5, "damage": 40,
         "hipSpread": 0, "recoilUp": 2, "recoilSideways": 0, "fireSound": "GunShot",
         "impacts": [{"surface": "default", "sound": "BulletHit"}, {"surface": "flesh", "markSize": 0}]}]},
       {"id": "pistol", "name": "pistol", "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 8,
         "readyTime": 0.4, "silent": true, "hipSpread": 0}]},
       {"id": "crate", "name": "crate"},
       {"id": "spare", "name": "spare", "components": [{"type": "Weapon", "magazineSize": 3}]}
     ]},
    {"name": "Soldier", "layer": 13, "position": [0, 0, 30], "components": [{"type": "Damageable", "initialHitPoints": 100}],
     "children": [
       {"name": "head", "layer": 13, "position": [0, 1.71, 0], "components": [{"type": "SphereCollider", "radius": 0.13},
         {"type": "BodyPartDamage", "part": "head", "multiplier": 4}, {"type": "ImpactSurface", "surface": "flesh"}]},
       {"name": "torso", "layer": 13, "position": [0, 1.2, 0], "components": [{"type": "BoxCollider", "size": [0.44, 0.7, 0.3]},
         {"type": "BodyPartDamage", "part": "torso"}, {"type": "ImpactSurface", "surface": "flesh"}]}
     ]},)");
  inventory = object("weapons").getComponent<WeaponInventory>();
  rifle = object("rifle").getComponent<Weapon>();
  pistol = object("pistol").getComponent<Weapon>();
  soldier = object("Soldier").getComponent<Damageable>();
}

// Prefers the collider's centre to the object's origin, which may lie at the feet: a box centred
// 0.9 up is aimed at there.
void WeaponRigTest::aimAt(const std::string& name) {
  GameObject& target = object(name);
  const Collider* collider = target.getComponent<Collider>();
  const glm::vec3 point = collider ? collider->worldCenter() : target.transform().position();
  const Transform& eye = object("mainCam").transform();
  // Each pass reads the eye position again, so if turning the view shifts the eye, the next pass
  // corrects the direction.
  for (int pass = 0; pass < 4; ++pass) look->turnTo(point - eye.position());
}

void WeaponRigTest::waitUntilRaised() {
  // The cap of 600 frames ends the wait for a weapon that does not rise. The assertion below
  // leaves just this helper; the calling test runs on after the failure.
  for (int frame = 0; frame < 600 && !inventory->weaponRaised(); ++frame) frames(1);
  ASSERT_TRUE(inventory->weaponRaised());
}

}  // namespace sl::testing
