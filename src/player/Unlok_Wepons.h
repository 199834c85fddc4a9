#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Decides, as the gameplay scene starts, which weapons the player carries: those of the owned
// characters and always the selected character's, which is also the one in hand. Character c's
// weapon is in slot c + 1 of the inventory's weapon order. Sits on the weapon holder beside the
// inventory and works when created, before the inventory sets itself up.
class Unlok_Wepons : public Component {
public:
  static void reflect(Reflect<Unlok_Wepons>& r) { r.runtimeField("weapons", &Unlok_Wepons::weapons); }

  // The inventory's weapon order, slot by slot.
  std::vector<Ref<GameObject>> weapons;

  void onCreate() override;
};

}  // namespace sl
