/*
 * Registers the framework's component types at start-up, adds the console commands and queues a
 * fill that gives each engine's GameHooks its "Use" orders. The console's kill goes through the
 * characters' own applyDamage, so the usual reports and death reactions follow. The "Use" lambdas
 * capture nothing and look up the agent or the registry at the moment of the call, so they carry
 * nothing over from one engine to the next.
 */
#include "platform/fps/FpsRegistration.h"

#include "platform/engine/Console.h"
#include "platform/fps/AimAndBob.h"
#include "platform/fps/AmmoBox.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/CameraAnimation.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/GunSway.h"
#include "platform/fps/ImpactSurface.h"
#include "platform/fps/MoveTrigger.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/NpcSpawner.h"
#include "platform/fps/PlayHud.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/fps/PlayerConsole.h"
#include "platform/fps/PlayerControls.h"
#include "platform/fps/PlayerLook.h"
#include "platform/fps/PlayerRelocation.h"
#include "platform/fps/RunStats.h"
#include "platform/fps/ScreenFade.h"
#include "platform/fps/Tracer.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponInventory.h"

namespace sl {
namespace {

// Exactly enough damage to take the character to 0 through its own damage handling.
void kill(ConsoleContext& context, const std::vector<std::string>& args) {
  // Has to come first, since the lines below read args[0] without looking at the size.
  Console::expectArgs(args, 1, 1);
  GameObject& object = Console::resolve(context.engine, args[0]);
  // No shot reaches an inactive character; a kill there would be counted against the wave
  // being fought and leave that character's own wave one death short.
  if (!object.activeInHierarchy()) throw CheckFailure("an active character at " + args[0], "an inactive object");
  // The component is looked for on the named object itself, so the path must name the character
  // and not one of its body parts.
  if (auto* enemy = object.getComponent<Damageable>()) {
    // With 35 hit points left the hit carries 35 and leaves 0. byPlayer stays false, so the
    // multiplier from behind does not apply, and with no attacker set the soldier's hit listener
    // picks no target.
    enemy->applyDamage({.damage = enemy->hitPoints,
                        .direction = object.transform().forward(),
                        .attackerPosition = object.transform().position()});
    return;
  }
  if (auto* player = object.getComponent<PlayerBody>()) {
    player->applyDamage({.damage = player->hitPoints});
    return;
  }
  throw CheckFailure("a Damageable or PlayerBody on " + args[0], "none");
}

// What "Use" does to the soldiers: a friend who follows on use takes the command; any other
// point is where the followers are sent.
void fillUseOrders(GameHooks& hooks) {
  // Filled by position: the first lambda is commandNpc, the second moveOrder.
  hooks.useOrders = {[](GameObject& aimedAt) {
                       NpcAgent* agent = aimedAt.getComponentInParent<NpcAgent>();
                       if (!agent) return false;
                       // A soldier who cannot take the command still returns true below, so aiming
                       // at an enemy or at a friend without followOnUse sends the followers
                       // nowhere.
                       if (agent->isActiveAndEnabled() && agent->factionNum == 1 && agent->followOnUse)
                         agent->CommandNPC();
                       return true;
                     },
                     [](const glm::vec3& point) {
                       // In a scene without a registry the order is dropped.
                       if (NpcRegistry* registry = NpcRegistry::find()) registry->moveOrder(point);
                     }};
}

}  // namespace

void registerFpsComponents() {
  registerComponent<Damageable>();
  registerComponent<PlayerBody>();
  registerComponent<RunStats>();
  registerComponent<ScreenFade>();
  registerComponent<PlayerControls>();
  registerComponent<PlayerLook>();
  registerComponent<PlayerCharacter>();
  registerComponent<BodyMovement>();
  registerComponent<AimAndBob>();
  registerComponent<GunSway>();
  registerComponent<CameraAnimation>();
  registerComponent<PlayerRelocation>();
  registerComponent<WeaponInventory>();
  registerComponent<AmmoBox>();
  registerComponent<Weapon>();
  registerComponent<BodyPartDamage>();
  registerComponent<ImpactSurface>();
  registerComponent<PlayHud>();
  registerComponent<NpcRegistry>();
  registerComponent<NpcAttack>();
  registerComponent<Tracer>();
  registerComponent<WaypointGroup>();
  registerComponent<NpcSpawner>();
  registerComponent<MoveTrigger>();
  Console::addCommand("kill", "kill PATH", kill);
  addPlayerConsoleCommands();
  // Reaches only engines whose hooks are constructed after this call. Being a plain function, the
  // fill is recognised by its address and held once even if this runs again.
  GameHooks::fillEveryEngine(fillUseOrders);
}

}  // namespace sl
