#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sl {

// The settings window over the main menu: the music and sound switches, the coin total, back.
// Both switches reopen as stored: music from "GameMusic" (exactly 1 is on), sound from
// "GameSound" (0 is on, so a fresh install plays sounds).
class SettingsController : public Component {
public:
  static void reflect(Reflect<SettingsController>& r);

  Ref<Button> btnBack;
  Ref<Text> txtTotalCoins;
  Ref<Button> btnSound;
  Ref<UiImage> tickSound;
  Ref<Button> btnMusic;
  Ref<UiImage> tickMusic;
  // Opens the controls window over this one.
  Ref<Button> btnKeyBindings;
  Template winKeyBindings;

  // Shared by every settings window for the run.
  struct RunState {
    bool isMusic = false;  // music is switched off
    bool isSound = false;  // one-shot sounds are switched off
  };
  static bool& isMusic() { return gameState<RunState>().isMusic; }
  static bool& isSound() { return gameState<RunState>().isSound; }

  void onCreate() override;
  // The total as it was when the window opened.
  void onStart() override;

  void SoundClick();
  void MusicClick();
  void KeyBindingsClick();
  void Dispose();

private:
  static void show(const Ref<UiImage>& tick, bool shown);
};

}  // namespace sl
