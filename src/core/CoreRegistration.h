#pragma once

namespace sl {

// Makes the loading screen loadable from scene files and adds the console's
// `wait-scene NAME [SECONDS]`, which runs frames until a background load has brought that scene.
void registerCoreComponents();

}  // namespace sl
