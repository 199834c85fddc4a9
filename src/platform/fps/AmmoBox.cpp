/*
 * Checks whether the box is close enough to use and refills an inventory's reserves.
 */
#include "platform/fps/AmmoBox.h"

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/WeaponInventory.h"

namespace sl {

bool AmmoBox::inReach(const glm::vec3& eye, const glm::vec3& pointOnBox) const {
  return glm::distance(eye, pointOnBox) <= reach;
}

bool AmmoBox::refill(WeaponInventory& inventory) {
  if (!inventory.refillReserves()) return false;
  // A refill that gives nothing returns earlier, so it leaves this time unchanged.
  lastUseTime = Time::time();
  Log::info("Ammunition refilled");
  return true;
}

}  // namespace sl
