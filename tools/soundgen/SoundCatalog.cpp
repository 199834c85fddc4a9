#include "SoundCatalog.h"

#include "EffectSounds.h"
#include "MechanicalSounds.h"
#include "MusicComposer.h"
#include "VoiceSynth.h"

namespace sl::soundgen {
namespace {

CatalogEntry music(std::string name, Song song) {
  return {std::move(name), [song](Random& random) { return renderSong(song, random); }};
}

CatalogEntry shot(std::string name, effects::ShotVoice voice) {
  return {std::move(name), [voice](Random& random) { return effects::gunShot(random, voice); }};
}

CatalogEntry voice(std::string name, std::string phonemes) {
  return {std::move(name), [phonemes](Random& random) { return speak(phonemes, random); }};
}

std::vector<CatalogEntry> build() {
  using L = Song::Lead;
  using G = Song::Groove;
  using B = Song::Bass;
  using K = Song::Backing;
  std::vector<CatalogEntry> entries{
      {"ButtonClick", effects::buttonClick},
      {"PanelOpen", effects::panelOpen},
      {"Checkpoint", effects::checkpoint},
      {"GunShot", [](Random& r) { return effects::gunShot(r); }},
      // The player's weapons, each with its own report.
      shot("RifleShot", {1.1f, 0.06f, 46.f, 0.3f, 0.9f}),
      shot("AssaultRifleShot", {1.0f, 0.045f, 55.f, 0.22f, 0.7f}),
      shot("SuppressedShot", {0.25f, 0.015f, 70.f, 0.06f, 0.1f}),
      shot("BoltRifleShot", {1.5f, 0.11f, 34.f, 0.5f, 1.3f}),
      shot("BattleRifleShot", {1.3f, 0.08f, 40.f, 0.4f, 1.1f}),
      {"Reload", effects::reload},
      {"DryFire", effects::dryFire},
      {"BulletHit", effects::bulletHit},
      {"HitMarker", effects::hitMarker},
      {"KillConfirm", effects::killConfirm},
      {"Headshot", effects::headshot},
      {"PlayerHurt", effects::playerHurt},
      {"BreathIn", effects::breathIn},
      {"BreathOut", effects::breathOut},
      // Calm and open for the title: D major, I-vi-IV-V.
      music("MenuMusic", {96.f, 62, false, {0, 5, 3, 4}, L::ElectricPiano, 0.65f, G::Soft, B::Roots, K::Pad}),
      // Brisk and bright while choosing a soldier: A minor, i-VI-III-VII.
      music("CharacterSelectionMusic",
            {118.f, 69, true, {0, 5, 2, 6}, L::Square, 0.75f, G::Backbeat, B::Eighths, K::Stabs}),
      // Steady, a little heroic: F major, I-V-vi-IV.
      music("LevelSelectionMusic", {108.f, 65, false, {0, 4, 5, 3}, L::Bell, 0.6f, G::Backbeat, B::Roots, K::Pad}),
      // Suspended while the level loads: E minor, i-iv-i-v, no drums.
      music("LoadingMusic", {80.f, 64, true, {0, 3, 0, 4}, L::Bell, 0.35f, G::None, B::Roots, K::Arpeggio}),
      // Tense and driving in the field: C minor, i-i-VI-VII.
      music("GamePlayMusic", {132.f, 60, true, {0, 0, 5, 6}, L::Synth, 0.6f, G::Drive, B::Pulse, K::Pad}),
      // The soldiers' voices. What each says, for its subtitle, is in content/assets/VoiceLines.json.
      voice("VoiceAlert1", "h e:170 i:70 . o:140 u:30 v uh:80 r dh e:220 r"),
      voice("VoiceAlert2", "k o:120 n t ae:210 k t"),
      voice("VoiceTaunt1", "k uh:170 m . o:190 n:110"),
      voice("VoiceTaunt2", "t e:160 i:50 k . dh ae:230 t"),
      voice("VoiceTaunt3", "h a:170 . h a:170 . h a:240"),
      voice("VoiceFollow1", "f o:130 l o:90 u:40 m i:230"),
      voice("VoiceFollow2", "o:150 n m i:250"),
      voice("VoiceStay1", "s t e:200 i:70 . h i:180 uh:90 r"),
      voice("VoiceStay2", "h o:210 u:40 l d i:90 t"),
      voice("VoiceMoveTo1", "m u:170 v i:90 ng:110"),
      voice("VoiceMoveTo2", "g o:170 u:50 . g o:210 u:60"),
      // Pain and death cries for the player and the soldiers.
      voice("VoiceHurt1", "h uh:170"),
      voice("VoiceHurt2", "h a:150"),
      voice("VoiceDeath1", "a:220 a:260 uh:220"),
      voice("VoiceDeath2", "uh:200 o:300"),
  };
  for (int i = 1; i <= 4; ++i) entries.push_back({"FootStep" + std::to_string(i), effects::footStep});
  return entries;
}

}  // namespace

const std::vector<CatalogEntry>& soundCatalog() {
  static const std::vector<CatalogEntry> entries = build();
  return entries;
}

}  // namespace sl::soundgen
