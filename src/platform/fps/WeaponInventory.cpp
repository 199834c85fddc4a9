/*
 * Holds one weapon in hand and runs a switch in two halves, both measured in game time.
 * SelectWeapon, called directly or through SwitchWeapon, only notes the target slot and start time
 * while a weapon is in hand. Once lowerSeconds have passed, onUpdate has takeInHand swap the
 * active objects, and lastSwitchTime then times the rise. placeLowered turns loweredAmount into an
 * offset from the rest positions, which onStart must have recorded first.
 */
#include "platform/fps/WeaponInventory.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/math/Slot.h"

namespace sl {
namespace {

template <class T>
void findIfNone(Ref<T>& ref, Engine& engine) {
  if (!ref) ref = engine.findObjectOfType<T>();
}

}  // namespace

Weapon* WeaponInventory::weaponAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  const GameObject* object = weaponOrder[sl::slot(slot)].get();
  return object ? object->getComponent<Weapon>() : nullptr;
}

void WeaponInventory::onStart() {
  Engine& engine = *gameObject().engine();
  findIfNone(controls, engine);
  findIfNone(player, engine);
  findIfNone(body, engine);
  findIfNone(look, engine);
  findIfNone(aimAndBob, engine);
  if (!viewCamera) viewCamera = Camera::main();

  restPositions_.assign(weaponOrder.size(), glm::vec3(0.f));
  int start = -1;
  for (int slot = 0; slot < static_cast<int>(weaponOrder.size()); ++slot) {
    GameObject* object = weaponOrder[sl::slot(slot)].get();
    if (!object) continue;
    // Recorded before anything lowers the object, because placeLowered measures every offset from
    // this value.
    restPositions_[sl::slot(slot)] = object->transform().localPosition();
    object->setActive(false);
    const Weapon* weapon = weaponAt(slot);
    if (!weapon) {
      Log::warning("WeaponInventory on \"" + name() + "\": slot " + std::to_string(slot) + " (\"" + object->name() +
                   "\") has no Weapon; skipped");
      continue;
    }
    // The first carried slot sets start, and after that only firstWeapon replaces it. With slots
    // 0, 2 and 3 carried, firstWeapon 2 takes start from 0 to 2, while firstWeapon 1 leaves it at
    // 0.
    if (weapon->hasWeapon && (start < 0 || slot == firstWeapon)) start = slot;
  }
  if (start >= 0) takeInHand(start);
}

void WeaponInventory::takeInHand(int slot) {
  if (GameObject* old = currentSlot >= 0 ? weaponOrder[sl::slot(currentSlot)].get() : nullptr) {
    old->transform().setLocalPosition(restPositions_[sl::slot(currentSlot)]);
    old->setActive(false);
  }
  currentSlot = slot;
  lastSwitchTime = Time::time();
  weaponOrder[sl::slot(slot)]->setActive(true);
  currentWeapon = weaponAt(slot);
}

bool WeaponInventory::outOfRounds() const {
  for (int slot = 0; slot < static_cast<int>(weaponOrder.size()); ++slot)
    if (const Weapon* weapon = weaponAt(slot); weapon && weapon->hasWeapon && weapon->hasRoundsLeft()) return false;
  return true;
}

bool WeaponInventory::refillReserves() {
  bool took = false;
  // refillReserve() stands left of the ||, so it still runs for later weapons once one has taken
  // rounds.
  for (int slot = 0; slot < static_cast<int>(weaponOrder.size()); ++slot)
    if (Weapon* weapon = weaponAt(slot); weapon && weapon->hasWeapon) took = weapon->refillReserve() || took;
  return took;
}

void WeaponInventory::SwitchWeapon() {
  const int count = static_cast<int>(weaponOrder.size());
  // Stops one short of count, so with slot 2 of 3 in hand it tries 0, then 1, and never slot 2
  // itself.
  for (int step = 1; step < count; ++step) {
    const int slot = (std::max(currentSlot, 0) + step) % count;
    if (const Weapon* weapon = weaponAt(slot); weapon && weapon->hasWeapon) {
      SelectWeapon(slot);
      return;
    }
  }
}

void WeaponInventory::SelectWeapon(int slot) {
  const Weapon* weapon = weaponAt(slot);
  // Requests made while the weapon is being lowered are dropped, so nextSlot_ stays fixed until
  // takeInHand uses it.
  if (!weapon || !weapon->hasWeapon || slot == currentSlot || switching) return;
  if (!currentWeapon) {
    takeInHand(slot);
    return;
  }
  currentWeapon->cancelReload();
  switching = true;
  nextSlot_ = slot;
  switchStartTime_ = Time::time();
}

float WeaponInventory::loweredAmount() const {
  const float now = Time::time();
  // With lowerSeconds 0.3, 0.15 s into the switch gives 0.5. A zero time counts as fully lowered
  // and avoids the division.
  if (switching) return lowerSeconds > 0.f ? std::clamp((now - switchStartTime_) / lowerSeconds, 0.f, 1.f) : 1.f;
  const float ready = currentWeapon ? currentWeapon->handling.readyTime : 0.f;
  // Runs the other way from the lowering: with a ready time of 0.4, 0.1 s after coming into hand
  // gives 0.75.
  return ready > 0.f ? 1.f - std::clamp((now - lastSwitchTime) / ready, 0.f, 1.f) : 0.f;
}

bool WeaponInventory::weaponRaised() const {
  return currentWeapon && !switching && Time::time() >= lastSwitchTime + currentWeapon->handling.readyTime;
}

void WeaponInventory::placeLowered() {
  if (currentSlot < 0 || !weaponOrder[sl::slot(currentSlot)]) return;
  weaponOrder[sl::slot(currentSlot)]->transform().setLocalPosition(
      restPositions_[sl::slot(currentSlot)] - glm::vec3(0.f, lowerDistance * loweredAmount(), 0.f));
}

void WeaponInventory::onUpdate() {
  // The swap happens before placeLowered below, so a weapon with a ready time is already placed
  // fully down in its first frame. A switch press in this frame is not read.
  if (switching && Time::time() >= switchStartTime_ + lowerSeconds) {
    switching = false;
    takeInHand(nextSlot_);
  } else if (controls && controls->switchWeaponPressed) {
    SwitchWeapon();
  }
  placeLowered();
}

}  // namespace sl
