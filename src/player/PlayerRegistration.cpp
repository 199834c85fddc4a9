#include "player/PlayerRegistration.h"

#include "platform/engine/ComponentType.h"
#include "player/CameraControl.h"
#include "player/DragWeapon.h"
#include "player/PlayerModel.h"
#include "player/PlayerSettings.h"
#include "player/ScopeHandler.h"
#include "player/ShootBullet.h"
#include "player/Unlok_Wepons.h"

namespace sl {

void registerPlayerComponents() {
  registerComponent<CameraControl>();
  registerComponent<DragWeapon>();
  registerComponent<PlayerModel>();
  registerComponent<PlayerSettings>();
  registerComponent<ScopeHandler>();
  registerComponent<ShootBullet>();
  registerComponent<Unlok_Wepons>();
}

}  // namespace sl
