/*
 * Registers both animation component types; run it before loading scene files that name them.
 */
#include "platform/anim/AnimRegistration.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"

namespace sl {

void registerAnimComponents() {
  registerComponent<Animator>();
  registerComponent<ClipPlayer>();
}

}  // namespace sl
