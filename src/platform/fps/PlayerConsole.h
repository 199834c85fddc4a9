#pragma once

namespace sl {

// The console's player commands: `aim PATH [PART]`, `expect-ammo MAG RESERVE`, and the stance,
// aiming, ammunition and hit points that `print` shows of the player.
void addPlayerConsoleCommands();

}  // namespace sl
