/*
 * Keeps the backend in step with the scene's sources and listeners. Enabled components register
 * through attach and listen; after the late steps of a frame, sync pushes the listener's pose and
 * then each source's settings, the backend advances, and temporary objects whose sound has ended
 * are destroyed. voices() and music() run the same sync with a zero time step first, so what they
 * report reflects the fields as they are now. Backends can be swapped while sources are attached,
 * because sources hold plain ids that are reissued.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <atomic>

#include <glm/geometric.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sl {
namespace {

// A teleport would otherwise read as a supersonic flight and shriek through the Doppler shift.
constexpr float kMaxSpeed = 150.f;

// Needs seconds above zero; sync checks that before calling. The cap keeps the direction: 10 units
// in 0.02 s is a speed of 500, scaled by 0.3 to 150.
glm::vec3 velocityOver(const glm::vec3& from, const glm::vec3& to, float seconds) {
  glm::vec3 velocity = (to - from) / seconds;
  float speed = glm::length(velocity);
  return speed > kMaxSpeed ? velocity * (kMaxSpeed / speed) : velocity;
}

template <class T>
void erase(std::vector<Ref<T>>& list, T* item) {
  // Empty references go along with the item, so a call with a null item is a plain sweep of the
  // dead ones.
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r == item; });
}

}  // namespace

AudioService::AudioService(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioService::~AudioService() = default;

void AudioService::useBackend(std::unique_ptr<AudioBackend> backend) {
  // Taken before the loop, since the reports carry the old ids that the loop overwrites.
  const std::vector<VoiceReport> playing = voices();
  for (const Ref<AudioSource>& source : sources_) {
    if (!source) continue;
    const SourceId old = source->id_;
    source->id_ = backend->createSource();
    // Settings go in before play, so a resumed clip starts at its proper volume and place.
    backend->updateSource(source->id_, source->settings());
    for (const VoiceReport& voice : playing)
      if (voice.source == old && !voice.oneShot) backend->play(source->id_, voice.clip, voice.seconds);
  }
  // The old backend must live until here: its reports were needed to carry the clips over, and
  // this assignment destroys it.
  backend_ = std::move(backend);
}

namespace {
// Every engine of the run would find the same missing device; saying it once is enough.
std::atomic<bool> missingDeviceTold{false};
}  // namespace

void AudioService::forgetMissingDeviceTold() { missingDeviceTold = false; }

bool AudioService::useDevice() {
  std::string reason;
  std::unique_ptr<OpenAlBackend> device = OpenAlBackend::open(reason);
  if (!device) {
    // exchange returns the earlier value, so of several engines failing at once a single one logs.
    if (!missingDeviceTold.exchange(true)) Log::warning(reason + "; the game runs without sound");
    return false;
  }
  Log::info("Sound: " + device->description());
  useBackend(std::move(device));
  return true;
}

void AudioService::attach(AudioSource& source) {
  source.service_ = this;
  source.id_ = backend_->createSource();
  // Starting from the current position keeps the first sync from reading the distance to the
  // origin as movement.
  source.lastPosition_ = source.transform().position();
  source.velocity_ = glm::vec3(0.f);
  backend_->updateSource(source.id_, source.settings());
  // The size before the append is the index the source is about to get; detach relies on it.
  source.slot_ = sources_.size();
  sources_.emplace_back(&source);
}

void AudioService::detach(AudioSource& source) {
  backend_->destroySource(source.id_);
  source.id_ = 0;
  source.service_ = nullptr;
  sources_[source.slot_] = {};
  // With five sources the first two detaches just leave holes (2 and 4 are below 5); the third
  // reaches 6 and sweeps. The survivors then need new slot numbers, as the sweep shifts them down.
  if (++emptySlots_ * 2 < sources_.size()) return;
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->slot_ = i;
  emptySlots_ = 0;
}

void AudioService::listen(AudioListener& listener) {
  // Removing it first means a listener is listed once and moves to the back, the place sync
  // listens from.
  erase(listeners_, &listener);
  listeners_.emplace_back(&listener);
}

void AudioService::unlisten(AudioListener& listener) { erase(listeners_, &listener); }

void AudioService::setVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.f, 1.f);
  effectsVolume_ = std::clamp(effects, 0.f, 1.f);
}

void AudioService::sync(float deltaSeconds) {
  erase<AudioListener>(listeners_, nullptr);
  if (!listeners_.empty()) {
    const Transform& ears = listeners_.back()->transform();
    glm::vec3 position = ears.position();
    // The gap between two different listeners is not movement, so a change of listener starts with
    // zero velocity.
    if (heard_ != listeners_.back()) {
      heard_ = listeners_.back();
      listener_.velocity = glm::vec3(0.f);
    } else if (deltaSeconds > 0.f) {
      listener_.velocity = velocityOver(listener_.position, position, deltaSeconds);
    }
    listener_.position = position;
    listener_.rotation = ears.rotation();
  }
  // Must come before the sources: the OpenAL backend mixes the listener's velocity into each
  // source's when it applies the settings.
  backend_->setListener(listener_);

  for (const Ref<AudioSource>& ref : sources_) {
    AudioSource* source = ref.get();
    if (!source) continue;
    // With a zero step the source keeps both its velocity and its last position, so a query
    // between frames does not shorten the distance measured by the next one.
    if (deltaSeconds > 0.f) {
      glm::vec3 position = source->transform().position();
      source->velocity_ = velocityOver(source->lastPosition_, position, deltaSeconds);
      source->lastPosition_ = position;
    }
    backend_->updateSource(source->id_, source->settings());
  }
}

void AudioService::removeFinishedTemporaries() {
  // A copy, so the loop stays valid even if destroying an object detaches its source and rewrites
  // sources_.
  std::vector<Ref<AudioSource>> snapshot = sources_;
  for (const Ref<AudioSource>& source : snapshot)
    if (source && source->removeObjectWhenDone_ && !source->isPlaying() && !source->gameObject().destroyPending())
      engine_.destroy(&source->gameObject());
}

void AudioService::afterLateUpdate(Engine& engine) {
  auto deltaSeconds = static_cast<float>(engine.clock().unscaledDeltaTime);
  sync(deltaSeconds);
  // Advancing drops the voices that have ended, which is what lets the next call find temporaries
  // that are done.
  backend_->advance(deltaSeconds);
  removeFinishedTemporaries();
}

std::vector<VoiceReport> AudioService::voices() {
  sync(0.f);
  return backend_->voices();
}

std::optional<VoiceReport> AudioService::music() {
  std::optional<VoiceReport> newest;
  for (const VoiceReport& voice : voices())
    if (!voice.oneShot && voice.spatialBlend <= 0.f) newest = voice;  // voices come oldest first
  return newest;
}

}  // namespace sl
