/*
 * Copies the player's body and weapon state into one snapshot. The values do not follow later
 * changes, and whatever is not found keeps its default from the struct.
 */
#include "platform/fps/PlayerSide.h"

#include "platform/engine/GameObject.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/physics/CapsuleCollider.h"

namespace sl {

PlayerSide PlayerSide::read(GameObject* player, GameObject* weaponHolder) {
  PlayerSide side;
  // Without a player the weapon is not read either, even if a holder was given.
  if (!player) return side;
  side.player = player;
  if (const BodyMovement* body = player->getComponent<BodyMovement>()) {
    side.capsule = body->capsule();
    // Zero without a capsule, so eyeHeight() is 0 too; a height of 1.8 gives 0.45.
    side.capsuleHeight = side.capsule ? body->capsuleHeight() : 0.f;
    side.leanObject = body->lean.leanObject.get();
    side.leanCollider = body->lean.leanCollider.get();
    side.leanAmount = body->leanAmount();
    side.crouched = body->crouched();
    side.prone = body->prone();
    side.sprinting = body->sprinting();
    side.dropTime = body->dropTime();
  } else if (auto* capsule = player->getComponent<CapsuleCollider>(); capsule && capsule->isActiveAndEnabled()) {
    // A bare capsule (no movement) still counts as a body to find, hear and aim at.
    side.capsule = capsule;
    side.capsuleHeight = capsule->height;
  }
  // Read independently of the body, so a player without movement can still have a weapon.
  const WeaponInventory* inventory = weaponHolder ? weaponHolder->getComponentInChildren<WeaponInventory>() : nullptr;
  if (Weapon* weapon = inventory ? inventory->currentWeapon.get() : nullptr) {
    side.weapon = weapon;
    side.firingStartTime = weapon->fireStartTime();
    side.silentWeapon = weapon->shot.silent;
  }
  return side;
}

}  // namespace sl
