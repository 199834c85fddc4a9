/*
 * Builds the scene the player tests share and drives it by virtual input. The constructor
 * registers the component types and starts the services; loadRig then edits a stock scene, loads
 * it, runs a frame and looks up the components the tests read. Button and axis helpers act under
 * one holder, so a release matches the press made by hold.
 */
#include "PlayerRig.h"

#include <stdexcept>

#include "platform/fps/FpsRegistration.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderRegistration.h"
#include "testing/PlayerRigScene.h"

namespace sl::testing {

PlayerRigTest::PlayerRigTest() {
  registerPhysicsComponents();
  registerRenderComponents();
  registerFpsComponents();
  engine().service<PhysicsService>();
  engine().service<InputService>();
}

// Both strings are spliced in as JSON. Another call loads a scene again and renews the pointers
// below, so a test must not keep copies of the old ones.
void PlayerRigTest::loadRig(const std::string& extraObjects, const std::string& playerPosition) {
  PlayerRigScene rig;
  rig.object("player")["position"] = Json::parse(playerPosition);
  // The weapons of these tests stand apart from the holder, under "weapons".
  rig.component("player", "PlayerCharacter").erase("weaponHolder");
  Json& movement = rig.component("player", "BodyMovement");
  // Both fields name the sphere child added next, by its id.
  movement["leanObject"] = movement["leanCollider"] = "leanObj";
  rig.addChild("player", {{"id", "leanObj"},
                          {"name", "leanObj"},
                          {"layer", 8},
                          {"components", {{{"type", "SphereCollider"}, {"radius", 0.2}}}}});
  Json& aim = rig.component("player", "AimAndBob");
  aim["hipPosition"] = {0.2, -0.2, 0.4};
  aim["aimPosition"] = {0, -0.1, 0.3};
  rig.object("weaponObj")["position"] = {0, 0, 0.1};
  loadScene(rig.text(extraObjects));
  frames(1);
  GameObject& p = object("player");
  controls = p.getComponent<PlayerControls>();
  body = p.getComponent<BodyMovement>();
  player = p.getComponent<PlayerCharacter>();
  aimAndBob = p.getComponent<AimAndBob>();
  capsule = p.getComponent<CapsuleCollider>();
  look = object("rig").getComponent<PlayerLook>();
}

void PlayerRigTest::hold(const std::string& button) {
  engine().service<InputService>().virtualInput().press(button, InputService::kConsoleHolder);
}

void PlayerRigTest::release(const std::string& button) {
  engine().service<InputService>().virtualInput().release(button, InputService::kConsoleHolder);
}

void PlayerRigTest::tap(const std::string& button) {
  engine().service<InputService>().virtualInput().tap(button, InputService::kConsoleHolder);
}

void PlayerRigTest::setAxis(const std::string& axis, float value) {
  engine().service<InputService>().virtualInput().setAxis(axis, InputService::kConsoleHolder, value);
}

// Returning a reference means a misspelled name throws here with that name, so callers can chain
// calls without a null check.
GameObject& PlayerRigTest::object(const std::string& name) {
  GameObject* found = engine().findAny(name);
  if (!found) throw std::runtime_error("no object " + name);
  return *found;
}

}  // namespace sl::testing
