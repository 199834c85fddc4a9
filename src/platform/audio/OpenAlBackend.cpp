/*
 * Plays voices through OpenAL. A source here is settings plus voices; each voice owns one AL
 * source, made by startVoice and given back by release, while the sample buffers are cached per
 * clip and shared between voices until the backend is destroyed. updateSource reapplies the
 * settings to the voices in flight, and advance clears away those the library has finished. The AL
 * calls act on the current context, which open sets and the destructor clears.
 */
#include "platform/audio/OpenAlBackend.h"

#include <algorithm>
#include <cstdint>

#include <AL/alext.h>
#include <glm/geometric.hpp>

#include "platform/engine/Log.h"

namespace sl {
namespace {

constexpr float kSpeedOfSound = 343.3f;

// The scene faces along +z and OpenAL by default along -z, so z is mirrored: a sound at (0, 0, 5)
// goes to (0, 0, -5). Positions, velocities and the listener's axes must all pass through here, or
// left and right or the Doppler shift would come out reversed.
glm::vec3 toAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

void setVector(ALuint source, ALenum parameter, const glm::vec3& v) { alSource3f(source, parameter, v.x, v.y, v.z); }

// Logs the library's message when the last AL call failed.
bool failed(const char* what) {
  // Reading the error also clears it. An error left by earlier unchecked calls surfaces at the
  // next check, under that check's name.
  ALenum error = alGetError();
  if (error == AL_NO_ERROR) return false;
  const ALchar* message = alGetString(error);
  Log::warning(std::string("OpenAL: ") + what + " failed: " + (message ? message : "unknown error"));
  return true;
}

}  // namespace

// On failure, fills reason and returns null after undoing whatever had been acquired; on success
// the backend takes over both the device and the context.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& reason) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    reason = "OpenAL Soft found no sound device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // Fetched before the clean-up below, since the device has to be open to be asked for its
    // error.
    const ALCchar* message = alcGetString(device, alcGetError(device));
    reason = std::string("OpenAL Soft could not start on the device: ") + (message ? message : "unknown error");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  // Clears any old error, so the check at the end of the setup reports on the setup alone.
  alGetError();
  // Each source picks its own roll-off curve; without the extension every source gets the
  // logarithmic one.
  if (alIsExtensionPresent("AL_EXT_source_distance_model")) alEnable(AL_SOURCE_DISTANCE_MODEL);
  else Log::warning("OpenAL: no per-source distance models; every source rolls off logarithmically");
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(1.f);
  alSpeedOfSound(kSpeedOfSound);
  failed("setting up the context");
  // Brings the library's listener in line with listener_ before the first frame sets a real pose.
  setListener(listener_);
}

OpenAlBackend::~OpenAlBackend() {
  // The order matters: a buffer cannot be deleted while a source still uses it, a context should
  // not be current when destroyed, and the device can close only after its contexts are gone.
  for (auto& [id, source] : sources_) {
    if (source.main) release(*source.main);
    for (Voice& voice : source.oneShots) release(voice);
  }
  for (auto& [clip, buffers] : buffers_) {
    alDeleteBuffers(1, &buffers.original);
    if (buffers.mono) alDeleteBuffers(1, &buffers.mono);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::string OpenAlBackend::description() const {
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return std::string("OpenAL Soft on \"") + (name ? name : "default device") + "\"";
}

SourceId OpenAlBackend::createSource() {
  // This id is the backend's own; AL sources come into being per voice, so a silent source takes
  // none of the library's limited supply.
  SourceId id = nextId_++;
  sources_.emplace(id, Source{});
  return id;
}

OpenAlBackend::Source* OpenAlBackend::find(SourceId source) {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

void OpenAlBackend::destroySource(SourceId source) {
  // Erasing the entry alone would drop the AL names without deleting them, and those sources would
  // play on.
  stop(source);
  sources_.erase(source);
}

void OpenAlBackend::updateSource(SourceId source, const SourceSettings& settings) {
  Source* s = find(source);
  if (!s) return;
  s->settings = settings;
  if (s->main) apply(*s->main, settings, false);
  for (const Voice& voice : s->oneShots) apply(voice, settings, true);
}

// The first use of a clip uploads it; later voices share the buffer. The entry also holds the clip
// itself, so its address, the key of the map, cannot be taken by another clip.
ALuint OpenAlBackend::bufferFor(const ClipPtr& clip, bool positional) {
  ClipBuffers& buffers = buffers_[clip.get()];
  auto upload = [&](ALuint& buffer, const std::vector<std::int16_t>& pcm, bool mono) {
    alGenBuffers(1, &buffer);
    if (failed("alGenBuffers")) return;
    alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    failed(("alBufferData for clip \"" + clip->name() + "\"").c_str());
  };
  if (!buffers.clip) {
    buffers.clip = clip;
    upload(buffers.original, clip->pcm(), clip->channels() == 1);
  }
  // OpenAL places only mono buffers in space and plays stereo ones as they are. A positional
  // stereo clip therefore gets a mixed-down second buffer, made the first time it is needed.
  if (!positional || clip->channels() == 1) return buffers.original;
  if (!buffers.mono) upload(buffers.mono, clip->monoPcm(), true);
  return buffers.mono;
}

// Gives nothing when the library has no AL source left, in which case play leaves the main voice
// empty and a one-shot is dropped. A start at or past the clip's end plays from the beginning.
std::optional<OpenAlBackend::Voice> OpenAlBackend::startVoice(const Source& source, ClipPtr clip, float volumeScale,
                                                              bool oneShot, float fromSeconds) {
  ALuint buffer = bufferFor(clip, source.settings.spatialBlend > 0.f);
  Voice voice{0, std::move(clip), volumeScale, nextOrder_++};
  alGenSources(1, &voice.al);
  if (failed("alGenSources")) return std::nullopt;
  alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(buffer));
  // Before the voice starts, so its first samples already have the right gain, pitch and place.
  apply(voice, source.settings, oneShot);
  // The library refuses offsets past the clip's end.
  if (fromSeconds > 0.f && fromSeconds < voice.clip->lengthSeconds()) alSourcef(voice.al, AL_SEC_OFFSET, fromSeconds);
  alSourcePlay(voice.al);
  failed("alSourcePlay");
  return voice;
}

// Used for starting voices and for those in flight, so it sets both sides of each switch. A blend
// between 0 and 1 is positional with a weaker roll-off: at 0.5 a linear source at its maximum
// distance keeps half its gain.
void OpenAlBackend::apply(const Voice& voice, const SourceSettings& settings, bool oneShot) const {
  ALuint al = voice.al;
  alSourcef(al, AL_GAIN, std::max(settings.volume * voice.volumeScale, 0.f));
  alSourcef(al, AL_PITCH, settings.playbackRate());
  // A looping one-shot would never stop by itself and so never be cleared by advance.
  alSourcei(al, AL_LOOPING, !oneShot && settings.loop ? AL_TRUE : AL_FALSE);
  float blend = std::clamp(settings.spatialBlend, 0.f, 1.f);
  if (blend <= 0.f) {
    // Relative with a zero position puts the sound at the listener's own head, and with no
    // roll-off it keeps its gain wherever the listener goes.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    setVector(al, AL_POSITION, glm::vec3(0.f));
    setVector(al, AL_VELOCITY, glm::vec3(0.f));
    alSourcef(al, AL_ROLLOFF_FACTOR, 0.f);
    return;
  }
  alSourcei(al, AL_SOURCE_RELATIVE, AL_FALSE);
  setVector(al, AL_POSITION, toAl(settings.position));
  // OpenAL has no per-source Doppler amount; moving the source's velocity toward the
  // listener's scales the relative speed that the shift is computed from.
  glm::vec3 velocity =
      listener_.velocity + (settings.velocity - listener_.velocity) * std::max(settings.dopplerLevel, 0.f);
  // With a resting listener and a source at speed 20, a level of 0.5 passes on 10. Level 0 passes
  // on the listener's own velocity, which leaves no relative speed and no shift.
  setVector(al, AL_VELOCITY, toAl(velocity));
  alSourcei(al, AL_DISTANCE_MODEL,
            settings.rolloff == RolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
  float nearest = std::max(settings.minDistance, 0.f);
  alSourcef(al, AL_REFERENCE_DISTANCE, nearest);
  // Kept from falling below the reference distance: a minimum of 10 with a maximum of 5 uses 10
  // for both.
  alSourcef(al, AL_MAX_DISTANCE, std::max(settings.maxDistance, nearest));
  // A partial blend scales the roll-off: exact for the linear curve, close for the other.
  alSourcef(al, AL_ROLLOFF_FACTOR, blend);
}

bool OpenAlBackend::sounding(const Voice& voice) const {
  // Preset to stopped, so a query that fails reads as a finished voice.
  ALint state = AL_STOPPED;
  alGetSourcei(voice.al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_INITIAL;
}

// The voice is unusable afterwards; callers drop or replace it straight away.
void OpenAlBackend::release(Voice& voice) {
  alSourceStop(voice.al);
  alDeleteSources(1, &voice.al);
  voice.al = 0;
}

void OpenAlBackend::play(SourceId source, ClipPtr clip, float fromSeconds) {
  Source* s = find(source);
  if (!s || !clip) return;
  // Has to precede the assignment, which would overwrite the only record of the old AL source.
  if (s->main) release(*s->main);
  s->main = startVoice(*s, std::move(clip), 1.f, false, fromSeconds);
}

void OpenAlBackend::playOneShot(SourceId source, ClipPtr clip, float volumeScale) {
  Source* s = find(source);
  if (!s || !clip) return;
  if (auto voice = startVoice(*s, std::move(clip), volumeScale, true)) s->oneShots.push_back(*voice);
}

void OpenAlBackend::stop(SourceId source) {
  Source* s = find(source);
  if (!s) return;
  if (s->main) release(*s->main);
  s->main.reset();
  for (Voice& voice : s->oneShots) release(voice);
  s->oneShots.clear();
}

bool OpenAlBackend::isPlaying(SourceId source) const {
  auto it = sources_.find(source);
  if (it == sources_.end()) return false;
  const Source& s = it->second;
  // Asks the library rather than the lists, which may still hold voices that ended since the last
  // advance.
  if (s.main && sounding(*s.main)) return true;
  return std::any_of(s.oneShots.begin(), s.oneShots.end(), [this](const Voice& v) { return sounding(v); });
}

void OpenAlBackend::setListener(const ListenerPose& pose) {
  // Stored as well as sent, because apply needs the velocity for the Doppler level. Voices in
  // flight pick up the change at their next updateSource.
  listener_ = pose;
  glm::vec3 position = toAl(pose.position);
  glm::vec3 velocity = toAl(pose.velocity);
  glm::vec3 at = toAl(pose.rotation * glm::vec3(0.f, 0.f, 1.f));
  glm::vec3 up = toAl(pose.rotation * glm::vec3(0.f, 1.f, 0.f));
  // OpenAL expects the facing direction first and the up direction second.
  ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

// The time step goes unused, since the device plays at its own pace. What remains is to give back
// the AL sources of ended voices and forget them.
void OpenAlBackend::advance(float) {
  for (auto& [id, source] : sources_) {
    std::erase_if(source.oneShots, [this](Voice& voice) {
      if (sounding(voice)) return false;
      release(voice);
      return true;
    });
    if (source.main && !sounding(*source.main)) {
      release(*source.main);
      source.main.reset();
    }
  }
}

std::vector<VoiceReport> OpenAlBackend::voices() const {
  std::vector<VoiceReport> reports;
  for (const auto& entry : sources_) {
    // Named references, not a structured binding: clang before 16 cannot capture those.
    const auto& id = entry.first;
    const auto& source = entry.second;
    auto add = [&](const Voice& voice, bool oneShot) {
      if (!sounding(voice)) return;
      float seconds = 0.f;
      // The offset is measured within the clip, whatever the pitch, so AudioService::useBackend
      // can hand it to another backend as the starting point.
      alGetSourcef(voice.al, AL_SEC_OFFSET, &seconds);
      reports.push_back(
          report(id, source.settings, listener_, {voice.clip, voice.volumeScale, oneShot, seconds, voice.startOrder}));
    };
    if (source.main) add(*source.main, false);
    for (const Voice& voice : source.oneShots) add(voice, true);
  }
  // Puts the oldest first across sources, as the map's own order says nothing about time.
  std::sort(reports.begin(), reports.end(),
            [](const VoiceReport& a, const VoiceReport& b) { return a.startOrder < b.startOrder; });
  return reports;
}

}  // namespace sl
