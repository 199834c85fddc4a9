#include "player/PlayerRegistration.h"

#include "platform/engine/ComponentType.h"
#include "player/CameraControl.h"
#include "player/DragWeapon.h"
#include "player/PlayerSettings.h"
#include "player/ThirdPersonBody.h"
#include "player/WeaponControl.h"
#include "player/WeaponPose.h"
#include "player/WeaponRangeHud.h"
#include "player/WeaponScript.h"

namespace sl {

void registerPlayerComponents() {
  registerComponent<CameraControl>();
  registerComponent<DragWeapon>();
  registerComponent<PlayerSettings>();
  registerComponent<ThirdPersonBody>();
  registerComponent<WeaponControl>();
  registerComponent<WeaponScript>();
  registerComponent<WeaponPose>();
  registerComponent<WeaponRangeHud>();
}

}  // namespace sl
