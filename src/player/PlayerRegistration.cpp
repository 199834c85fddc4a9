/*
 * Makes the player components known to the engine by type and adds the console command that
 * switches the bot service. The command's handler is private to this file and is reached through
 * the console's table, so the registration call has to run before the command can be used.
 */
#include "player/PlayerRegistration.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "player/Bot.h"
#include "player/CameraControl.h"
#include "player/CaptionBoard.h"
#include "player/DragWeapon.h"
#include "player/HudPaletteSetting.h"
#include "player/PlayerSettings.h"
#include "player/ScopeHandler.h"
#include "player/ScopeSway.h"
#include "player/ScopedHud.h"
#include "player/ShootBullet.h"
#include "player/SoldierMarkers.h"
#include "player/ThirdPersonBody.h"
#include "player/Unlok_Wepons.h"
#include "player/WeaponControl.h"
#include "player/WeaponPose.h"
#include "player/WeaponRangeHud.h"
#include "player/WeaponScript.h"

namespace sl {
namespace {

void botCommand(ConsoleContext& context, const std::vector<std::string>& args) {
  // Has to come before args[0] is read, since indexing an empty list is undefined.
  Console::expectArgs(args, 1, 1);
  // The match is exact, so "ON" or "1" is refused with an error and the bot keeps its state. Past
  // this check, anything that isn't "on" must be "off".
  if (args[0] != "on" && args[0] != "off")
    throw CommandError("bot on|off: expected on or off, got \"" + args[0] + "\"");
  context.engine.service<Bot>().setActive(args[0] == "on");
}

}  // namespace

void registerPlayerComponents() {
  registerComponent<CameraControl>();
  registerComponent<CaptionBoard>();
  registerComponent<DragWeapon>();
  registerComponent<HudPaletteSetting>();
  registerComponent<PlayerSettings>();
  registerComponent<ScopeHandler>();
  registerComponent<ScopeSway>();
  registerComponent<ScopedHud>();
  registerComponent<ShootBullet>();
  registerComponent<SoldierMarkers>();
  registerComponent<Unlok_Wepons>();
  registerComponent<ThirdPersonBody>();
  registerComponent<WeaponControl>();
  registerComponent<WeaponScript>();
  registerComponent<WeaponPose>();
  registerComponent<WeaponRangeHud>();
  Console::addCommand("bot", "bot on|off", botCommand);
}

}  // namespace sl
