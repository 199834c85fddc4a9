/*
 * Turns the player's controls into aiming and using, frame by frame. Aiming is settled first, with
 * reloading and frozen controls overriding it, and it stops a sprint. A use press casts a ray from
 * the eye and goes to an ammo box, a soldier or a move order, in that order of preference.
 */
#include "platform/fps/PlayerCharacter.h"

#include "platform/fps/AimAndBob.h"
#include "platform/fps/AmmoBox.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace sl {
void PlayerCharacter::onUpdate() {
  const PlayerControls* controls = getComponent<PlayerControls>();
  const AimAndBob* bob = getComponent<AimAndBob>();
  // Comes before the zoom press, so a press made during a reload is dropped, not remembered.
  if (bob && bob->reloading) aiming = false;
  else if (controls && controls->zoomPressed) aiming = controls->holdToZoom ? controls->zoomHeld : !aiming;
  if (controls && controls->frozen) aiming = false;
  if (aiming)
    if (auto* body = getComponent<BodyMovement>(); body && body->sprinting()) body->cancelSprint();
  if (controls && controls->usePressed) use();
}

WeaponInventory* PlayerCharacter::weaponInventory() const {
  return weaponHolder ? weaponHolder->getComponentInChildren<WeaponInventory>() : nullptr;
}

void PlayerCharacter::use() {
  const GameObject* view = viewObject.get();
  if (!view) {
    const Camera* main = Camera::main();
    if (!main) return;
    view = &main->gameObject();
  }
  const Transform& eye = view->transform();
  for (const RaycastHit& hit : Physics::raycastAll(eye.position(), eye.forward(), useRange, useMask)) {
    if (!hit.object) continue;
    // The player's own capsule and leaning head are in the way of every ray from the eye.
    if (hit.object == &gameObject() || hit.object->transform().isChildOf(transform())) continue;
    // A box out of reach is not used up here; it falls through to the orders below like any other
    // surface.
    if (AmmoBox* box = hit.object->getComponentInParent<AmmoBox>(); box && box->inReach(eye.position(), hit.point)) {
      if (WeaponInventory* inventory = weaponInventory()) box->refill(*inventory);
      return;
    }
    const GameHooks::UseOrders& orders = gameHooks().useOrders;
    // When the hook declines the object or is not set, the point that was hit becomes a move order
    // instead.
    if (orders.commandNpc && orders.commandNpc(*hit.object)) return;
    if (orders.moveOrder) orders.moveOrder(hit.point);
    return;
  }
}

}  // namespace sl
