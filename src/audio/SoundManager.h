#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "audio/PlayMode.h"
#include "core/ScreenMusic.h"
#include "core/Singleton.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"

namespace sl {

// The game's music and one-shot sounds. One exists at a time; screens find it by type when they
// are created and start their music through it. Each music object belongs to the scene it was
// started in, so a scene change silences the old screen's music while the manager lives on.
// Everything here runs on unscaled time, so sound keeps working while the game is paused.
class SoundManager : public Singleton<SoundManager, ScreenMusic> {
public:
  using DefaultSounds = sl::DefaultSounds;

  // A sound looked up by name (exact, case-sensitive).
  struct AdditionalGameSounds {
    static void reflect(Reflect<AdditionalGameSounds>& r) {
      r.field("soundName", &AdditionalGameSounds::soundName).field("sound", &AdditionalGameSounds::sound);
    }

    std::string soundName;
    ClipPtr sound;
  };

  static void reflect(Reflect<SoundManager>& r);

  // Plays the one-shots; the audio source on this object.
  Ref<AudioSource> audioSource;
  std::vector<AdditionalGameSounds> additionalGameSounds;
  PlayMode playMode = PlayMode::Order;
  float musicVolume = 0.25f;
  // Its size decides whether music plays (not when empty) and loops (exactly one clip).
  std::vector<ClipPtr> backgroundMusic;
  // The current music object and its source.
  Ref<AudioSource> bgmAudio;
  int lastIndex = 0;
  Ref<GameObject> bgm;

  // Takes its one-shot source and starts the menu music, unless this scene's screen already
  // started its music through the manager.
  void onStart() override;

  // A new "Background Music" object in the current scene playing the clip at the stored
  // "GameMusic" volume. The previous music object is left to end with its scene.
  void StartMusic(ClipPtr audioClip) override;
  // Applies the stored "GameMusic" to the current music without restarting it, and the stored
  // "MusicVolume" and "EffectsVolume" to everything heard.
  void SetVolume();
  // Non-spatial, over whatever already plays. This and the other one-shots stay silent while
  // "GameSound" is not 0 (the settings window's sound switch off).
  void PlayDefaultSound(ClipPtr c);
  // Every entry named exactly `name`, in list order; spatial unless sound2D.
  void PlaySound(const std::string& name, bool sound2D);
  // The form designer bindings call: they pass one argument, and a sound bound to a control
  // is an interface sound, so it plays non-spatially.
  void PlaySound(const std::string& name) { PlaySound(name, true); }
  // Every entry named exactly `name`, from a temporary source at the location.
  void PlaySoundAtLocation(const std::string& name, const glm::vec3& location);
  // A positioned "One shot audio" object that removes itself once the clip has played.
  AudioSource* PlayClip(ClipPtr clip, const glm::vec3& position, float volume, float minDistance);
  // Switches the current music to that track of backgroundMusic.
  void PlayMusicTrack(int index);
  // A random track other than the last one; needs at least two tracks, else does nothing.
  void NewRandomTrack();

private:
  // The settings' sound switch ("GameSound" not 0) silences every one-shot; music has its own.
  static bool soundsOff();
  // The source for one-shots, taken from (or added to) this object on first need, so the
  // manager also plays when asked before its first frame or when made on demand.
  AudioSource& oneShotSource();
  Routine RemoveWhenPlayed(Ref<GameObject> object, float seconds);
};

}  // namespace sl
