#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

class Text;
class WeaponControl;

// The weapon range's labels: the name of the weapon in hand and its cartridges, with a hint
// when the magazine is empty or a reload is running.
class WeaponRangeHud : public Component {
public:
  static void reflect(Reflect<WeaponRangeHud>& r);

  Ref<WeaponControl> weaponControl;
  // Shown for weaponControl's weapons, by index.
  std::vector<std::string> weaponNames;
  Ref<Text> txtWeapon;
  Ref<Text> txtAmmo;

  void onUpdate() override;
};

}  // namespace sl
