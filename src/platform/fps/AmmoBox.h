#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class WeaponInventory;

// An ammunition box. "Use" while the view's centre rests on it, from no farther than reach,
// fills the reserve of every weapon the player carries back up to what it was given; the box
// never runs dry.
class AmmoBox : public Component {
public:
  static void reflect(Reflect<AmmoBox>& r) {
    r.field("reach", &AmmoBox::reach).runtimeField("lastUseTime", &AmmoBox::lastUseTime);
  }

  // Units from the eye to the point looked at on the box. [Limit: >= 0]
  float reach = 2.5f;
  // Game time of the latest use that gave rounds; long ago at the start.
  float lastUseTime = -1000.f;

  bool inReach(const glm::vec3& eye, const glm::vec3& pointOnBox) const;
  // Logs "Ammunition refilled" when a weapon took rounds; returns whether one did.
  bool refill(WeaponInventory& inventory);
};

}  // namespace sl
