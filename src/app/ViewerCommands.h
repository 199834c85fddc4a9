#pragma once

namespace sl {

// The console's way to the free camera and to the level runs the result windows offer:
//   free-camera on|off   fly over the level with the debug views on, or give the view back
//   keep-runs on|off     keep the last level runs as a windowed player's run does
void registerViewerCommands();

}  // namespace sl
