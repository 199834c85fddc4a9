/*
 * Enters the listener with AudioService while it is enabled; on disable the service may be absent,
 * hence the null check.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"

namespace sl {

void AudioListener::onEnable() { gameObject().engine()->service<AudioService>().listen(*this); }

void AudioListener::onDisable() {
  if (AudioService* service = gameObject().engine()->findService<AudioService>()) service->unlisten(*this);
}

}  // namespace sl
