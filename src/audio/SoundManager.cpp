#include "audio/SoundManager.h"

#include "core/GlobalValue.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace sl {

void SoundManager::reflect(Reflect<SoundManager>& r) {
  reflectSingleton(r);
  r.runtimeField("audioSource", &SoundManager::audioSource)
      .field("defaultSounds", &SoundManager::defaultSounds)
      .field("additionalGameSounds", &SoundManager::additionalGameSounds)
      .field("playMode", &SoundManager::playMode)
      .field("musicVolume", &SoundManager::musicVolume)
      .field("backgroundMusic", &SoundManager::backgroundMusic)
      .runtimeField("bgmAudio", &SoundManager::bgmAudio)
      .runtimeField("lastIndex", &SoundManager::lastIndex)
      .runtimeField("bgm", &SoundManager::bgm)
      // Bindings carry at most one number, string or flag: PlaySoundAtLocation (a position)
      // and PlayClip (a clip and three values) stay calls for other components.
      .op("PlaySound", static_cast<void (SoundManager::*)(const std::string&)>(&SoundManager::PlaySound))
      .op("SetVolume", &SoundManager::SetVolume)
      .op("PlayMusicTrack", &SoundManager::PlayMusicTrack)
      .op("NewRandomTrack", &SoundManager::NewRandomTrack);
}

void SoundManager::onStart() {
  oneShotSource();
  SetVolume();
  // The menu music is the fallback for a scene whose screen started none. A screen that found
  // this manager when it was created has already started its own; a second track on top of it
  // would play the same music twice, a frame apart.
  if (!bgm) StartMusic(defaultSounds.bgMenuMusic);
}

AudioSource& SoundManager::oneShotSource() {
  if (!audioSource) {
    audioSource = getComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject().addComponent<AudioSource>();
  }
  return *audioSource;
}

void SoundManager::StartMusic(ClipPtr audioClip) {
  if (backgroundMusic.empty()) return;
  GameObject* object = GameObject::create("Background Music");
  auto* source = object->addComponent<AudioSource>();
  bgm = object;
  bgmAudio = source;
  source->loop = backgroundMusic.size() == 1;
  source->spatialBlend = 0.f;
  source->music = true;
  SetVolume();
  source->clip = std::move(audioClip);
  source->play();
}

void SoundManager::SetVolume() {
  if (bgmAudio) bgmAudio->volume = GlobalValue::GameMusic();
  // The switches above say on or off; the player's volumes scale what is on.
  Engine::current().service<AudioService>().setVolumes(GlobalValue::MusicVolume(), GlobalValue::EffectsVolume());
}

bool SoundManager::soundsOff() { return GlobalValue::GameSound() != 0; }

void SoundManager::PlayDefaultSound(ClipPtr c) {
  if (soundsOff()) return;
  AudioSource& source = oneShotSource();
  source.spatialBlend = 0.f;
  source.playOneShot(std::move(c));
}

void SoundManager::PlaySound(const std::string& name, bool sound2D) {
  AudioSource& source = oneShotSource();
  source.spatialBlend = sound2D ? 0.f : 1.f;
  if (soundsOff()) return;
  for (const AdditionalGameSounds& entry : additionalGameSounds)
    if (entry.soundName == name) source.playOneShot(entry.sound);
}

void SoundManager::PlaySoundAtLocation(const std::string& name, const glm::vec3& location) {
  oneShotSource().spatialBlend = 1.f;
  if (soundsOff()) return;
  for (const AdditionalGameSounds& entry : additionalGameSounds)
    if (entry.soundName == name) AudioSource::playClipAtPoint(entry.sound, location, 1.f);
}

AudioSource* SoundManager::PlayClip(ClipPtr clip, const glm::vec3& position, float volume, float minDistance) {
  GameObject* object = GameObject::create("One shot audio");
  object->transform().setPosition(position);
  auto* source = object->addComponent<AudioSource>();
  source->spatialBlend = 1.f;
  source->clip = clip;
  // Switched off, the clip still runs its course (callers may hold the source), unheard.
  source->volume = soundsOff() ? 0.f : volume;
  source->minDistance = minDistance;
  source->play();
  // Unscaled: the clip itself plays on while the game is paused, and so must its removal.
  startRoutine(RemoveWhenPlayed(object, clip ? clip->lengthSeconds() : 0.f));
  return source;
}

Routine SoundManager::RemoveWhenPlayed(Ref<GameObject> object, float seconds) {
  co_await WaitUnscaledSeconds{seconds};
  if (object) destroy(object.get());
}

void SoundManager::PlayMusicTrack(int index) {
  if (index < 0 || index >= static_cast<int>(backgroundMusic.size())) {
    Log::warning("SoundManager.PlayMusicTrack: no track " + std::to_string(index) + " (the music list has " +
                 std::to_string(backgroundMusic.size()) + ")");
    return;
  }
  if (!bgmAudio) return;
  bgmAudio->clip = backgroundMusic[static_cast<size_t>(index)];
  bgmAudio->play();
  lastIndex = index;
}

void SoundManager::NewRandomTrack() {
  // With one track there is no other to pick: drawing again would never end.
  const int tracks = static_cast<int>(backgroundMusic.size());
  if (tracks < 2) return;
  int index = Random::range(RandomStream::Music, 0, tracks);
  while (index == lastIndex) index = Random::range(RandomStream::Music, 0, tracks);
  PlayMusicTrack(index);
}

}  // namespace sl
