#include "player/PlayerRegistration.h"

#include "platform/engine/ComponentType.h"
#include "player/DragWeapon.h"

namespace sl {

void registerPlayerComponents() { registerComponent<DragWeapon>(); }

}  // namespace sl
