/*
 * Ties InputService's play mode to this component being enabled.
 */
#include "platform/input/PlayInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"

namespace sl {

void PlayInput::onEnable() { gameObject().engine()->service<InputService>().setPlaying(true); }

void PlayInput::onDisable() {
  // Without a service there is no mode to clear.
  if (auto* input = gameObject().engine()->findService<InputService>()) input->setPlaying(false);
}

}  // namespace sl
