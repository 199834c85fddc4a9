#pragma once

namespace sl {

// Makes the sound manager loadable from scene files.
void registerSoundComponents();

}  // namespace sl
