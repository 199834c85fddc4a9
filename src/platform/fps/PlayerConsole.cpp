/*
 * Registers console commands that turn the player's view onto an object and check the ammunition
 * in hand, plus a describer that appends the player's state to an object's description. Both
 * commands check their argument count first, then look up what they need in the engine, and throw
 * CheckFailure with the expected and the found state when it is missing or differs. No scene
 * object is remembered between calls.
 */
#include "platform/fps/PlayerConsole.h"

#include <mutex>
#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/SceneReload.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// The named hit collider's centre, or the middle of all the object's colliders (its own
// position when it has none).
glm::vec3 aimPoint(GameObject& object, const std::string& path, const std::string& part) {
  if (!part.empty()) {
    // The first match in child order wins, by the component's part or by its name. A part that
    // matches nothing is an error, so a misspelt name never turns into a shot at the middle.
    for (BodyPartDamage* candidate : object.getComponentsInChildren<BodyPartDamage>())
      if (candidate->part == part || candidate->name() == part) {
        const Collider* collider = candidate->getComponent<Collider>();
        return collider ? collider->worldCenter() : candidate->transform().position();
      }
    throw CheckFailure("a hit collider \"" + part + "\" on " + path, "none");
  }
  const std::vector<Collider*> colliders = object.getComponentsInChildren<Collider>();
  // Has to return before the mean below, which divides by the number of colliders.
  if (colliders.empty()) return object.transform().position();
  glm::vec3 sum{0.f};
  // Every collider counts the same whatever its size: centres at heights 0.5, 1.0 and 1.8 give
  // 1.1, so many small colliders in one place pull the point towards them.
  for (const Collider* collider : colliders) sum += collider->worldCenter();
  return sum / static_cast<float>(colliders.size());
}

void aim(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 1, 2);
  GameObject& target = Console::resolve(context.engine, args[0]);
  // An inactive object has no colliders in the world, so the view would go to its feet.
  if (!target.activeInHierarchy()) throw CheckFailure("an active object at " + args[0], "an inactive object");
  const glm::vec3 point = aimPoint(target, args[0], args.size() > 1 ? args[1] : "");
  PlayerLook* look = context.engine.findObjectOfType<PlayerLook>();
  // The point stays fixed while the camera's position is read again on each pass below, so every
  // turn corrects the offset that the previous one caused.
  const Camera* view = Camera::main();
  if (!look || !view) throw CheckFailure("a player's look and a main camera", "none");
  // The eye may sit off the turning pivot, so each turn moves it a little: settle in a few.
  for (int pass = 0; pass < 4; ++pass) look->turnTo(point - view->transform().position());
}

// Prefers the inventory under the player's weapon holder. Without a player, a holder or an
// inventory under it, the first one found in the scene serves.
WeaponInventory* inventoryOf(Engine& engine) {
  if (auto* player = engine.findObjectOfType<PlayerCharacter>(); player && player->weaponHolder)
    if (auto* held = player->weaponHolder->getComponentInChildren<WeaponInventory>()) return held;
  return engine.findObjectOfType<WeaponInventory>();
}

void expectAmmo(ConsoleContext& context, const std::vector<std::string>& args) {
  Console::expectArgs(args, 2, 2);
  const int magazine = Console::parseInt(args[0], "MAG");
  const int reserve = Console::parseInt(args[1], "RESERVE");
  const WeaponInventory* inventory = inventoryOf(context.engine);
  const Weapon* weapon = inventory ? inventory->currentWeapon.get() : nullptr;
  if (!weapon) throw CheckFailure("a weapon in hand", "none");
  // Both counts must match exactly. With 29 rounds loaded and 90 in reserve, "expect-ammo 30 90"
  // fails, reporting "30 90" against "29 90".
  if (weapon->roundsInMagazine() != magazine || weapon->magazine.reserveRounds != reserve)
    throw CheckFailure(args[0] + " " + args[1], std::to_string(weapon->roundsInMagazine()) + " " +
                                                    std::to_string(weapon->magazine.reserveRounds));
}

// Prone is tested first, so it wins if the body reports crouched as well.
const char* stanceName(const BodyMovement& body) {
  return body.prone() ? "prone" : body.crouched() ? "crouch" : "stand";
}

// Adds nothing for an object without a PlayerCharacter. Each item starts with a space because it
// is appended to text already in out, and items whose component is not on this same object are
// left out.
void describePlayer(GameObject& object, std::string& out) {
  const auto* player = object.getComponent<PlayerCharacter>();
  if (!player) return;
  std::ostringstream line;
  if (const auto* body = object.getComponent<BodyMovement>()) line << " stance=" << stanceName(*body);
  line << " aiming=" << (player->aiming ? "true" : "false");
  // Unlike inventoryOf, this does not search the rest of the scene, so it can print weapon=none
  // where expect-ammo still finds a weapon.
  const WeaponInventory* inventory =
      player->weaponHolder ? player->weaponHolder->getComponentInChildren<WeaponInventory>() : nullptr;
  if (const Weapon* weapon = inventory ? inventory->currentWeapon.get() : nullptr)
    line << " weapon=" << weapon->name() << " ammo=" << weapon->roundsInMagazine() << "/"
         << weapon->magazine.reserveRounds;
  else line << " weapon=none";
  if (const auto* hitPoints = object.getComponent<PlayerBody>()) line << " hitPoints=" << hitPoints->hitPoints;
  if (const auto* run = object.getComponent<RunStats>())
    line << " run=" << run->seconds() << "s shots=" << run->shots << " hits=" << run->hits
         << " headShots=" << run->headShots << " damageTaken=" << run->damageTaken << " deaths=" << run->deaths;
  out += line.str();
}

}  // namespace

void addPlayerConsoleCommands() {
  Console::addCommand("aim", "aim PATH [PART]", aim);
  Console::addCommand("expect-ammo", "expect-ammo MAG RESERVE", expectAmmo);
  addSceneReloadCommand();
  // Describers add up, so a second registration (every test fixture makes one) adds none.
  static std::once_flag once;
  std::call_once(once, [] { Console::addDescriber(describePlayer); });
}

}  // namespace sl
