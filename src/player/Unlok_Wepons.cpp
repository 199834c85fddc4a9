#include "player/Unlok_Wepons.h"

#include <string>

#include "core/GlobalValue.h"
#include "platform/engine/Log.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/math/Slot.h"
#include "platform/store/Prefs.h"

namespace sl {
namespace {

// Sets the has-weapon flag of the weapon in `slot`; never clears one.
void grant(const std::vector<Ref<GameObject>>& weapons, int slot) {
  if (slot < 0 || slot >= int(weapons.size()) || !weapons[sl::slot(slot)]) return;
  if (Weapon* weapon = weapons[sl::slot(slot)]->getComponent<Weapon>()) weapon->hasWeapon = true;
}

}  // namespace

void Unlok_Wepons::onCreate() {
  WeaponInventory* inventory = getComponent<WeaponInventory>();
  if (!inventory) {
    Log::warning("Unlok_Wepons: no weapon inventory on \"" + gameObject().name() + "\"; no weapons granted");
    return;
  }
  weapons = inventory->weaponOrder;
  const int slots = int(weapons.size());

  // An owned character brings its weapon, which lies one slot after its index like the
  // selected character's.
  for (int character = 0; character + 1 < slots; ++character)
    if (Prefs::getInt(GlobalValue::UnlockWeaponKey(character)) == 1) grant(weapons, character + 1);

  int selected = GlobalValue::SelectedCharacter();
  if (selected < 0 || selected + 1 >= slots) {
    Log::warning("Unlok_Wepons: SelectedCharacter " + std::to_string(selected) + " has no weapon slot " +
                 std::to_string(selected + 1) + " among the " + std::to_string(slots) + " of \"" + gameObject().name() +
                 "\"; slot 1 is given instead");
    selected = 0;
  }
  grant(weapons, selected + 1);
  inventory->firstWeapon = selected + 1;
}

}  // namespace sl
