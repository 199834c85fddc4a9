#include "player/PlayerSettings.h"

#include "core/GlobalValue.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/render/Camera.h"
#include "player/CameraControl.h"

namespace sl {

void PlayerSettings::reflect(Reflect<PlayerSettings>&) {}

void PlayerSettings::onCreate() {
  const float fieldOfView = GlobalValue::FieldOfView();
  if (auto* camera = getComponent<Camera>()) camera->fieldOfView = fieldOfView;
  if (Transform* parent = transform().parent()) {
    if (auto* look = parent->gameObject().getComponent<PlayerLook>()) {
      look->sensitivityFactor = GlobalValue::LookSensitivity();
      look->scopedSensitivityFactor = GlobalValue::ScopeSensitivity();
      look->invertVertical = GlobalValue::InvertLook();
      look->normalFieldOfView = fieldOfView;
    }
  }
  if (auto* cameraControl = getComponent<CameraControl>(); cameraControl && cameraControl->playerObj) {
    if (auto* controls = cameraControl->playerObj->getComponent<PlayerControls>()) {
      controls->holdToZoom = GlobalValue::HoldToZoom();
      controls->holdToCrouch = GlobalValue::HoldToCrouch();
      controls->holdToLean = GlobalValue::HoldToLean();
    }
    if (auto* bob = cameraControl->playerObj->getComponent<AimAndBob>()) {
      // The view's swing with each step, and its roll into strafes and turns; the weapon's own
      // bob and the recoil, which aiming has to answer, stay as they are.
      const float headBob = GlobalValue::HeadBob();
      bob->positionBob *= headBob;
      bob->angleBob *= headBob;
      const float shake = GlobalValue::CameraShake();
      bob->sprintStrafeRoll *= shake;
      bob->walkStrafeRoll *= shake;
      bob->lookRoll *= shake;
      bob->bulletTimeLookRoll *= shake;
      bob->swimLookRoll *= shake;
    }
  }
  // The designer may forbid the third person for a level; the setting can only take it away.
  if (auto* cameraControl = getComponent<CameraControl>())
    cameraControl->views.allowThirdPerson = cameraControl->views.allowThirdPerson && GlobalValue::ThirdPersonAllowed();
}

}  // namespace sl
