/*
 * Enters SoundManager in the component registry, its one step.
 */
#include "audio/SoundRegistration.h"

#include "audio/SoundManager.h"

namespace sl {

void registerSoundComponents() { registerComponent<SoundManager>(); }

}  // namespace sl
