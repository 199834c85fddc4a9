#pragma once

namespace sl {

// The level's controllers and windows, the kill and death reports into them, and the console's
// `kill-wave`.
void registerLevelPlay();

}  // namespace sl
