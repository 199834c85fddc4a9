/*
 * Each update copies the name and cartridge count of the weapon in hand into two labels, reading
 * the weapon's state and never changing it. With no weapon at `cur`, both labels keep their last
 * text.
 */
#include "player/WeaponRangeHud.h"

#include "platform/ui/Text.h"
#include "player/WeaponControl.h"
#include "player/WeaponScript.h"

namespace sl {

void WeaponRangeHud::reflect(Reflect<WeaponRangeHud>& r) {
  r.field("weaponControl", &WeaponRangeHud::weaponControl)
      .field("weaponNames", &WeaponRangeHud::weaponNames)
      .field("txtWeapon", &WeaponRangeHud::txtWeapon)
      .field("txtAmmo", &WeaponRangeHud::txtAmmo);
}

void WeaponRangeHud::onUpdate() {
  if (!weaponControl) return;
  const int cur = weaponControl->cur;
  const GameObject* weapon = weaponControl->weaponAt(cur);
  if (!weapon) return;
  // `weaponAt` has ruled out a negative `cur`, so the upper end alone is checked; a weapon past
  // the name list shows its object's name.
  if (txtWeapon)
    txtWeapon->text =
        cur < static_cast<int>(weaponNames.size()) ? weaponNames[static_cast<size_t>(cur)] : weapon->name();
  const WeaponScript* script = weapon->getComponent<WeaponScript>();
  if (!txtAmmo || !script) return;
  std::string line = std::to_string(script->mag) + " / " + std::to_string(script->magSize);
  // A running reload takes precedence over the empty hint, even at 0 cartridges.
  if (script->reloading) line += "   RELOADING";
  else if (script->mag == 0) line += script->loadType == ReloadType::Single ? "   EMPTY: PRESS R" : "   EMPTY: HOLD R";
  txtAmmo->text = line;
}

}  // namespace sl
