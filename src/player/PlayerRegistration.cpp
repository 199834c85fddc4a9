#include "player/PlayerRegistration.h"

#include "platform/engine/ComponentType.h"
#include "player/CameraControl.h"
#include "player/DragWeapon.h"
#include "player/PlayerSettings.h"

namespace sl {

void registerPlayerComponents() {
  registerComponent<CameraControl>();
  registerComponent<DragWeapon>();
  registerComponent<PlayerSettings>();
}

}  // namespace sl
