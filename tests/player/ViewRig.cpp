/*
 * Builds the scene shared by the view and shooting tests: a player with a scoped and a plain
 * weapon, a soldier 25 units along z, and a bullet camera. loadViewRig() adapts the common player
 * rig, adds the caller's objects and then looks up the components that tests use through the
 * fixture's members. A test then waits until the weapon is raised, aims at an object by name and
 * fires or taps a button. Frames only pass when a helper or a test asks for them.
 */
#include "ViewRig.h"

#include <stdexcept>

#include "app/Modules.h"
#include "platform/engine/Content.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "testing/PlayerRigScene.h"

namespace sl::testing {

ViewRigTest::ViewRigTest() {
  registerModules();
  Content::setDirectory(std::filesystem::path(SIGHTLINE_SOURCE_DIR) / "content");
  engine().service<PhysicsService>();
  engine().service<InputService>();
}

// The extra objects are pasted in front of others in the list, so a text that is not empty has to
// end in a comma. Calling this again replaces the scene and renews the members set at the end;
// component pointers a test took from the earlier scene must not be used any more.
void ViewRigTest::loadViewRig(const std::string& extraObjects) {
  PlayerRigScene rig;
  rig.component("Floor", "BoxCollider")["size"] = {80, 1, 80};
  rig.object("player")["layer"] = 11;
  rig.removeComponent("player", "PlayerRelocation");
  rig.component("player", "AimAndBob")["weaponCamera"] = "weaponCam";
  rig.component("rig", "PlayerLook")["viewCamera"] = "mainCam";
  rig.addChild("mainCam",
               {{"id", "weaponCam"}, {"name", "weaponCam"}, {"components", {{{"type", "Camera"}, {"depth", 1}}}}});
  rig.removeComponent("weaponObj", "GunSway");
  rig.component("weaponObj", "WeaponInventory") = Json::parse(R"({"type": "WeaponInventory",
    "weaponOrder": ["scoped", "plain"], "viewCamera": "mainCam", "look": "rig", "player": "player",
    "body": "player", "controls": "player", "aimAndBob": "player"})");
  // Spread and recoil of the scoped weapon are 0, so a shot goes exactly where the view points and
  // the tests can count on what it hits. The plain weapon has its own scope handler and slider,
  // which lets a test see that the right one is used.
  rig.object("weaponObj")["children"] = Json::parse(R"([
    {"id": "scoped", "name": "scoped", "components": [
      {"type": "Weapon", "hasWeapon": true, "magazineSize": 5, "damage": 40, "hipSpread": 0, "readyTime": 0.2,
       "recoilUp": 0, "recoilSideways": 0, "reloadSeconds": 1,
       "impacts": [{"surface": "default", "particleCount": 4}]},
      {"type": "ScopeHandler", "showScope": true, "scopeImage": "scopeImage", "zoomSlider": "zoomSlider",
       "txtMagnification": "txtMagnification"}]},
    {"id": "plain", "name": "plain", "components": [
      {"type": "Weapon", "hasWeapon": true, "magazineSize": 5, "hipSpread": 0, "readyTime": 0.2},
      {"type": "ScopeHandler", "zoomSlider": "plainSlider"}]}])");
  loadScene(rig.text(extraObjects, R"(,
    {"id": "ui", "name": "ui", "components": [{"type": "Canvas"}], "children": [
      {"id": "scopeImage", "name": "scopeImage", "active": false, "components": [{"type": "RectTransform"},
                                                                                 {"type": "UiImage", "sprite": "Scope"}]},
      {"id": "zoomSlider", "name": "zoomSlider", "components": [{"type": "RectTransform"},
                                                               {"type": "Slider", "minValue": 40, "maxValue": 10}]},
      {"id": "plainSlider", "name": "plainSlider", "components": [{"type": "RectTransform"},
                                                                 {"type": "Slider", "minValue": 40, "maxValue": 10}]},
      {"id": "txtMagnification", "name": "txtMagnification", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Soldier", "layer": 13, "position": [0, 0, 25], "components": [{"type": "Damageable", "initialHitPoints": 100}],
     "children": [
       {"name": "head", "layer": 13, "position": [0, 1.71, 0], "components": [{"type": "SphereCollider", "radius": 0.13},
         {"type": "BodyPartDamage", "part": "head", "multiplier": 4}]},
       {"name": "torso", "layer": 13, "position": [0, 1.2, 0], "components": [{"type": "BoxCollider", "size": [0.44, 0.7, 0.3]},
         {"type": "BodyPartDamage", "part": "torso"}]}]},
    {"id": "BulletCam", "name": "BulletCam", "active": false, "components": [{"type": "Camera", "enabled": false, "depth": 2, "nearClip": 0.01}]},
    {"name": "ShootBullet", "components": [{"type": "ShootBullet", "BulletCam": "BulletCam", "hideDuringFlight": ["ui"]}]})"));
  // One frame runs before the lookups, so the components have started by the time a test gets
  // them.
  frames(1);
  player = object("player").getComponent<PlayerCharacter>();
  aimAndBob = object("player").getComponent<AimAndBob>();
  inventory = object("weaponObj").getComponent<WeaponInventory>();
  scoped = object("scoped").getComponent<Weapon>();
  scope = object("scoped").getComponent<ScopeHandler>();
  slider = object("zoomSlider").getComponent<Slider>();
  weaponCamera = object("weaponCam").getComponent<Camera>();
  soldier = object("Soldier").getComponent<Damageable>();
  bulletCamera = object("ShootBullet").getComponent<ShootBullet>();
}

// Finds inactive objects too, which the hidden scope image and the bullet camera need. A wrong
// name throws with that name in the message, so callers can use the result without a null check.
GameObject& ViewRigTest::object(const std::string& name) {
  GameObject* found = engine().findAny(name);
  if (!found) throw std::runtime_error("no object " + name);
  return *found;
}

void ViewRigTest::tap(const std::string& button) {
  engine().service<InputService>().virtualInput().tap(button, InputService::kConsoleHolder);
}

void ViewRigTest::aimAt(const std::string& name) {
  GameObject& target = object(name);
  const Collider* collider = target.getComponent<Collider>();
  // Aims at the middle of the collider where there is one, since that can lie away from the
  // object's origin.
  const glm::vec3 point = collider ? collider->worldCenter() : target.transform().position();
  PlayerLook* look = object("rig").getComponent<PlayerLook>();
  const Transform& eye = object("mainCam").transform();
  // Turning the view can also move the eye, which changes the direction to the point. Each pass
  // measures from the eye's new position, so the error shrinks from pass to pass.
  for (int pass = 0; pass < 4; ++pass) look->turnTo(point - eye.position());
}

// Gives up after 600 frames, 10 s at 60 frames a second, against a ready time of 0.2 s. A failed
// assertion leaves only this helper; the calling test is marked as failed but runs on.
void ViewRigTest::waitUntilRaised() {
  for (int frame = 0; frame < 600 && !inventory->weaponRaised(); ++frame) frames(1);
  ASSERT_TRUE(inventory->weaponRaised());
}

}  // namespace sl::testing
