/*
 * At start the weapon at `cur` is shown and the others are hidden; Tab then starts a routine that
 * carries out the switch over time. The routine lowers the weapon in hand, waits, hides it,
 * advances `cur` and raises the new one. `cur` is the state shared between these steps, and
 * `weaponAt` guards the routine's lookups against a bad index or an empty slot.
 */
#include "player/WeaponControl.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/LoadContext.h"
#include "platform/input/Input.h"

namespace sl {

namespace {
Animator* animatorOf(GameObject* weapon) { return weapon ? weapon->getComponentInChildren<Animator>(true) : nullptr; }

void requireShownWeapon(const WeaponControl& control, LoadContext& context) {
  // An empty list passes with whatever `cur` holds, since there is no index that could be right
  // for it.
  if (control.weapons.empty() || (control.cur >= 0 && control.cur < static_cast<int>(control.weapons.size()))) return;
  LoadContext::Step step(context, "cur");
  context.fail("expected the index of one of the " + std::to_string(control.weapons.size()) + " weapons, got " +
               std::to_string(control.cur));
}

}  // namespace

void WeaponControl::reflect(Reflect<WeaponControl>& r) {
  r.field("weapons", &WeaponControl::weapons).field("cur", &WeaponControl::cur).check(requireShownWeapon);
}

void WeaponControl::onStart() {
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i]) weapons[i]->setActive(static_cast<int>(i) == cur);
}

void WeaponControl::onUpdate() {
  if (Input::keyDown(SDL_SCANCODE_TAB) && !weapons.empty()) startRoutine(SwitchWeapon());
}

GameObject* WeaponControl::weaponAt(int index) const {
  return index >= 0 && index < static_cast<int>(weapons.size()) ? weapons[static_cast<size_t>(index)].get() : nullptr;
}

Routine WeaponControl::SwitchWeapon() {
  if (Animator* animator = animatorOf(weaponAt(cur))) animator->crossFade("Lower", kLowerTransition);
  co_await WaitSeconds{kLowerSeconds};
  if (GameObject* lowered = weaponAt(cur)) lowered->setActive(false);
  // With 3 weapons, 0 goes to 1 and 2 wraps to 0; an index outside the list, such as -5 or 7, also
  // restarts at 0.
  cur = cur + 1 >= static_cast<int>(weapons.size()) || cur < 0 ? 0 : cur + 1;
  GameObject* raised = weaponAt(cur);
  if (raised) raised->setActive(true);
  // From the bottom of the raise, whatever the weapon was doing when it was put away.
  if (Animator* animator = animatorOf(raised)) animator->crossFade("Raise", 0.f, 0, 0.f);
}

}  // namespace sl
