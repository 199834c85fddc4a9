#pragma once
#include <string>

#include "platform/engine/Engine.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/physics/CapsuleCollider.h"
#include "testing/EngineFixture.h"

namespace sl::testing {

// A player on a floor: the body (origin at the feet, standing 1.8 high), its leaning head, and
// the camera rig with the look, the step cycle, a 60-degree main camera and the weapon pivot
// holding the swaying weapon holder. `extraObjects` adds scene objects
// (walls, ceilings) as JSON text, each followed by a comma.
class PlayerRigTest : public EngineTest {
protected:
  PlayerRigTest();
  void loadRig(const std::string& extraObjects = "", const std::string& playerPosition = "[0, 0, 0]");

  // Holds or lets go of a virtual button as the console does.
  void hold(const std::string& button);
  void release(const std::string& button);
  // Presses for the next frame and lets go in the one after.
  void tap(const std::string& button);
  // A virtual axis held at a value until set to 0.
  void setAxis(const std::string& axis, float value);

  GameObject& object(const std::string& name);

  PlayerControls* controls = nullptr;
  BodyMovement* body = nullptr;
  PlayerCharacter* player = nullptr;
  AimAndBob* aimAndBob = nullptr;
  PlayerLook* look = nullptr;
  CapsuleCollider* capsule = nullptr;
};

}  // namespace sl::testing
