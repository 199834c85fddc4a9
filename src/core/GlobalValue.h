#pragma once
#include <string>
#include <vector>

namespace sl {

// The game's persistent values: every fixed key with a typed accessor, and the composed
// per-level and per-character keys. Gets read and sets write the store at once; a value
// never written reads 0 (0.0 for GameMusic).
class GlobalValue {
public:
  GlobalValue() = delete;

  static inline const std::string firstRunString = "FirstRun";
  static inline const std::string selectedLevelString = "SelectedLevel";
  static inline const std::string selectedCharacterString = "SelectedCharacter";
  static inline const std::string totalCoinsString = "TotalCoins";
  static inline const std::string GameMusicString = "GameMusic";
  static inline const std::string GameSoundString = "GameSound";
  static inline const std::string GameRatedString = "GameRated";
  static inline const std::string ShowFPSString = "ShowFPS";
  // Int 0/1: 1 once the player has finished or skipped the first level's tutorial.
  static inline const std::string TutorialDoneString = "TutorialDone";
  // The player's settings; each reads its default (after the colon) until first stored.
  // Float, 1: a factor on the look's degrees per pixel.
  static inline const std::string LookSensitivityString = "LookSensitivity";
  // Float, 1: a factor on the look while a scope narrows the view.
  static inline const std::string ScopeSensitivityString = "ScopeSensitivity";
  // Int 0/1, 0: 1 turns the view down when the pointer moves up.
  static inline const std::string InvertLookString = "InvertLook";
  // Float, 60: the main camera's unzoomed vertical field of view, degrees.
  static inline const std::string FieldOfViewString = "FieldOfView";
  // Float 0.5..1, 1: the share of the window's width and height the 3D scene is drawn at, then
  // stretched to fill it; the UI keeps the window's own resolution. The lever for a slow GPU.
  static inline const std::string RenderScaleString = "RenderScale";
  // Float 0..1, 1: music and one-shot sound volumes, under the GameMusic and GameSound switches.
  static inline const std::string MusicVolumeString = "MusicVolume";
  static inline const std::string EffectsVolumeString = "EffectsVolume";
  // Int 0/1, 1: the level's final kill is replayed by the bullet camera.
  static inline const std::string BulletCameraString = "BulletCamera";
  // Int 0/1, 1: a soldier kept in the scope for a moment is marked, and a level's last soldier
  // is pointed to after a while without a kill.
  static inline const std::string MarkSoldiersString = "MarkSoldiers";
  static inline const std::string LastSoldierArrowString = "LastSoldierArrow";
  // Int 0/1, 1: the player may switch to the third-person view.
  static inline const std::string ThirdPersonAllowedString = "ThirdPersonAllowed";
  // Int 0/1, 0 and 1: desktop window fullscreen and vertical sync.
  static inline const std::string FullscreenString = "Fullscreen";
  static inline const std::string VSyncString = "VSync";
  // Int 0/1, 0, 0 and 1: the scope and aim, crouching and leaning last while their button is
  // held (1) or from one press to the next (0).
  static inline const std::string HoldToZoomString = "HoldToZoom";
  static inline const std::string HoldToCrouchString = "HoldToCrouch";
  static inline const std::string HoldToLeanString = "HoldToLean";
  // Int 0/1, 0 and 0: subtitles of the soldiers' voices, captions of the sounds that matter.
  static inline const std::string SubtitlesString = "Subtitles";
  static inline const std::string SoundCaptionsString = "SoundCaptions";
  // Float 0..1, 1: how much of the walk's view bob and of the camera's shake reach the view.
  static inline const std::string HeadBobString = "HeadBob";
  static inline const std::string CameraShakeString = "CameraShake";
  // Float 0.75..1.5, 1: the size of the HUD, the subtitles and captions and every window's text,
  // as a share of the designed size.
  static inline const std::string TextSizeString = "TextSize";
  // Int 0..2, 1: how hard the levels fight back: Easy, Normal (the shipped values), Hard.
  static inline const std::string DifficultyString = "Difficulty";
  // Int 0..3, 0: the HUD's colours for a colour-vision deficiency: off (the designer's colours),
  // deuteranopia, protanopia, tritanopia.
  static inline const std::string ColorPaletteString = "ColorPalette";
  // Prefix of the per-character skin colour keys ("SkinColor1" = character 1's colour index).
  static inline const std::string SkinColorString = "SkinColor";
  // Prefix of the per-character ownership keys ("Gun0" = character 0 owned).
  static inline const std::string UnlockWeaponString = "Gun";

  // 1 once the main menu has done its first-launch set-up.
  static int FirstRun();
  static void SetFirstRun(int value);
  // Index into the level list.
  static int SelectedLevel();
  static void SetSelectedLevel(int value);
  // Index into the character list.
  static int SelectedCharacter();
  static void SetSelectedCharacter(int value);
  // The coin balance.
  static int TotalCoins();
  static void SetTotalCoins(int value);
  // Pays into the balance, stopping at the largest int instead of wrapping round. A payment
  // never takes coins: a negative amount (a content slip) pays 0, with a warning. Returns
  // what was paid.
  static int AddTotalCoins(int amount);
  // Music volume: 1 = on at full volume, 0 = off.
  static float GameMusic();
  static void SetGameMusic(float value);
  static int GameSound();
  static void SetGameSound(int value);
  // 1 once the player has submitted a rating.
  static int GameRated();
  static void SetGameRated(int value);
  // 1 shows the frame counter during play.
  static int ShowFPS();
  static void SetShowFPS(int value);
  static int TutorialDone();
  static void SetTutorialDone(int value);

  // A player's setting held as a float: its range and the value it reads until stored.
  struct FloatSetting {
    const std::string& key;
    float min;
    float max;
    float fallback;
  };
  // A player's on/off setting: any value but 0 is on.
  struct SwitchSetting {
    const std::string& key;
    bool fallback;
  };
  // A player's choice among named options, stored as the option's index.
  struct ChoiceSetting {
    const std::string& key;
    std::vector<std::string> names;
    int fallback;
  };
  static const std::vector<FloatSetting>& FloatSettings();
  static const std::vector<SwitchSetting>& SwitchSettings();
  static const std::vector<ChoiceSetting>& ChoiceSettings();
  // None for a key that is not a player's setting.
  static const FloatSetting* FindFloatSetting(const std::string& key);
  static const SwitchSetting* FindSwitchSetting(const std::string& key);
  static const ChoiceSetting* FindChoiceSetting(const std::string& key);
  // The stored value inside the setting's range (an edited or damaged store cannot push the
  // view or the volume out of it), or its fallback when never stored.
  static float Get(const FloatSetting& setting);
  static void Set(const FloatSetting& setting, float value);
  static bool Get(const SwitchSetting& setting);
  static void Set(const SwitchSetting& setting, bool on);
  // The stored index when it names an option, else the fallback: a damaged store never picks
  // an option the player did not.
  static int Get(const ChoiceSetting& setting);
  static void Set(const ChoiceSetting& setting, int index);

  static float LookSensitivity();
  static float ScopeSensitivity();
  static bool InvertLook();
  static float FieldOfView();
  static float RenderScale();
  static float MusicVolume();
  static float EffectsVolume();
  static bool BulletCamera();
  static bool ThirdPersonAllowed();
  static bool MarkSoldiers();
  static bool LastSoldierArrow();
  static bool Fullscreen();
  static void SetFullscreen(bool on);
  static bool VSync();
  static bool HoldToZoom();
  static bool HoldToCrouch();
  static bool HoldToLean();
  static bool Subtitles();
  static bool SoundCaptions();
  static float HeadBob();
  static float CameraShake();
  static float TextSize();
  // Index into the "ColorPalette" choice's names: 0 off, 1 deuteranopia, 2 protanopia, 3 tritanopia.
  static int ColorPalette();

  // Composed keys: prefix + decimal index, no separator, no leading zeros. [Limit: index >= 0]
  // "Level12": level 12 is unlocked.
  static std::string LevelKey(int index);
  // "LevelCompleted3": level 3 has been completed at least once.
  static std::string LevelCompletedKey(int index);
  // "Gun2": character 2 is owned.
  static std::string UnlockWeaponKey(int index);
  // "SkinColor2": the skin colour chosen for character 2, an index into its colours.
  static std::string SkinColorKey(int index);
  static int SkinColor(int character);
  static void SetSkinColor(int character, int value);
};

}  // namespace sl
