#include "PlayerRig.h"

#include <stdexcept>

#include "platform/fps/FpsRegistration.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderRegistration.h"

namespace sl::testing {

PlayerRigTest::PlayerRigTest() {
  registerPhysicsComponents();
  registerRenderComponents();
  registerFpsComponents();
  engine().service<PhysicsService>();
  engine().service<InputService>();
}

void PlayerRigTest::loadRig(const std::string& extraObjects, const std::string& playerPosition) {
  loadScene(R"({"objects": [)" + extraObjects + R"(
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"id": "player", "name": "player", "position": )" + playerPosition + R"(, "components": [
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "CharacterMover"},
      {"type": "PlayerControls"},
      {"type": "PlayerCharacter", "viewObject": "mainCam"},
      {"type": "BodyMovement", "leanObject": "leanObj", "leanCollider": "leanObj", "look": "rig"},
      {"type": "AimAndBob", "weaponPivot": "weaponPivot", "hipPosition": [0.2, -0.2, 0.4],
       "aimPosition": [0, -0.1, 0.3], "look": "rig"},
      {"type": "PlayerRelocation"}
     ],
     "children": [{"id": "leanObj", "name": "leanObj", "layer": 8,
                   "components": [{"type": "SphereCollider", "radius": 0.2}]}]},
    {"id": "rig", "name": "rig", "components": [{"type": "PlayerLook"}, {"type": "CameraAnimation", "body": "player"}],
     "children": [
       {"id": "mainCam", "name": "mainCam", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": 60}]},
       {"id": "weaponPivot", "name": "weaponPivot", "children": [
         {"id": "weaponObj", "name": "weaponObj", "position": [0, 0, 0.1],
          "components": [{"type": "GunSway", "look": "rig", "body": "player"}]}]}
     ]}
  ]})");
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

GameObject& PlayerRigTest::object(const std::string& name) {
  GameObject* found = engine().findAny(name);
  if (!found) throw std::runtime_error("no object " + name);
  return *found;
}

}  // namespace sl::testing
