#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace sl {

// Cycles through a set of weapon models on Tab: the one in hand is lowered, and after half a
// second the next one (wrapping to the first) is raised. Exactly one is shown between switches.
class WeaponControl : public Component {
public:
  static void reflect(Reflect<WeaponControl>& r);

  static constexpr float kLowerTransition = 0.15f;
  static constexpr float kLowerSeconds = 0.5f;

  std::vector<Ref<GameObject>> weapons;
  // Index of the weapon shown.
  int cur = 0;

  void onStart() override;
  void onUpdate() override;

  Routine SwitchWeapon();

  // None for an index outside the list (the console may set `cur` to anything) or an empty slot.
  GameObject* weaponAt(int index) const;
};

}  // namespace sl
