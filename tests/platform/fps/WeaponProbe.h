#pragma once
#include "platform/fps/Weapon.h"

namespace sl {

// Tests' seam into a weapon's run-time state: a magazine emptied or filled by hand, a shot fired
// a given time ago.
class WeaponProbe {
public:
  explicit WeaponProbe(Weapon& weapon) : weapon_(weapon) {}
  int& roundsInMagazine() { return weapon_.roundsInMagazine_; }
  float& fireStartTime() { return weapon_.fireStartTime_; }

private:
  Weapon& weapon_;
};

}  // namespace sl
