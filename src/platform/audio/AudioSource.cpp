/*
 * Connects a component's fields to a source in the service's backend. The id is nonzero just
 * between attach and detach, and the methods test it before they touch service_. Starting a sound
 * pushes the current settings first; otherwise field changes wait for the service's sync.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {

void AudioSource::onEnable() {
  // Attaching comes first, because play() needs the id it hands out.
  gameObject().engine()->service<AudioService>().attach(*this);
  if (playOnEnable) play();
}

void AudioSource::onDisable() {
  if (service_) service_->detach(*this);
}

bool AudioSource::ready(const char* action) const {
  if (id_ != 0) return true;
  Log::warning("AudioSource on \"" + gameObject().name() + "\" cannot " + action + ": it is not active and enabled");
  return false;
}

void AudioSource::play() {
  if (!clip || !ready("play")) return;
  AudioBackend& backend = service_->backend();
  // Without this the sound would start with the settings of the last sync and jump at the end of
  // the frame.
  backend.updateSource(id_, settings());
  backend.play(id_, clip);
}

void AudioSource::playOneShot(ClipPtr oneShot, float volumeScale) {
  if (!oneShot || !ready("play a one-shot")) return;
  AudioBackend& backend = service_->backend();
  backend.updateSource(id_, settings());
  backend.playOneShot(id_, std::move(oneShot), volumeScale);
}

void AudioSource::stop() {
  if (id_ != 0) service_->backend().stop(id_);
}

bool AudioSource::isPlaying() const { return id_ != 0 && service_->backend().isPlaying(id_); }

AudioSource* AudioSource::playClipAtPoint(ClipPtr clip, const glm::vec3& position, float volume) {
  if (!clip || !Engine::hasCurrent()) return nullptr;
  GameObject* object = GameObject::create("Clip at point");
  // Placed before the component is added, so that attaching records this point as the last
  // position and no false velocity arises.
  object->transform().setPosition(position);
  auto* source = object->addComponent<AudioSource>();
  source->clip = std::move(clip);
  source->volume = volume;
  source->spatialBlend = 1.f;
  // Makes the service destroy the whole object once nothing plays on it, so callers should not
  // keep the returned pointer beyond the sound.
  source->removeObjectWhenDone_ = true;
  source->play();
  return source;
}

SourceSettings AudioSource::settings() const {
  SourceSettings s;
  // A volume of 0.8 under a group volume of 0.5 gives 0.4. While detached there is no group to
  // ask, and the source's own volume stands alone.
  s.volume = volume * (service_ ? service_->groupVolume(music) : 1.f);
  s.pitch = pitch;
  s.loop = loop;
  s.spatialBlend = spatialBlend;
  s.dopplerLevel = dopplerLevel;
  s.rolloff = rolloffMode;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  s.bypassEffects = bypassEffects;
  s.bypassListenerEffects = bypassListenerEffects;
  s.bypassReverbZones = bypassReverbZones;
  s.position = transform().position();
  s.velocity = velocity_;
  return s;
}

}  // namespace sl
