#pragma once

namespace sl {

// The console's `reload`: loads the running scene again, reading every content file that
// changed since it was read, and puts the player back where it stood, looking where it looked.
void addSceneReloadCommand();

}  // namespace sl
