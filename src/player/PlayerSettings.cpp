#include "player/PlayerSettings.h"

#include "core/GlobalValue.h"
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
  // The designer may forbid the third person for a level; the setting can only take it away.
  if (auto* cameraControl = getComponent<CameraControl>())
    cameraControl->allowThirdPerson = cameraControl->allowThirdPerson && GlobalValue::ThirdPersonAllowed();
}

}  // namespace sl
