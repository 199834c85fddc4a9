#include "platform/fps/PlayerSide.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider.h"

namespace sl {

PlayerSide PlayerSide::read(GameObject* player, GameObject* weaponHolder) {
  PlayerSide side;
  if (!player) return side;
  side.player = player;
  if (auto* capsule = player->getComponent<CapsuleCollider>()) {
    side.capsule = capsule;
    side.capsuleHeight = capsule->height;
  }
  (void)weaponHolder;
  return side;
}

}  // namespace sl
