/*
 * Drives the settings window's music and sound switches, its coin total and the way to the key
 * bindings window. The two flags mean "switched off", so ticks show their opposite. They live in
 * run-wide game state and are set again from the stored values whenever a window is created; each
 * click flips the flag, updates the tick and stores the result.
 */
#include "menus/SettingsController.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"

namespace sl {

void SettingsController::reflect(Reflect<SettingsController>& r) {
  r.field("btnBack", &SettingsController::btnBack)
      .field("txtTotalCoins", &SettingsController::txtTotalCoins)
      .field("btnSound", &SettingsController::btnSound)
      .field("tickSound", &SettingsController::tickSound)
      .field("btnMusic", &SettingsController::btnMusic)
      .field("tickMusic", &SettingsController::tickMusic)
      .field("btnKeyBindings", &SettingsController::btnKeyBindings)
      .field("winKeyBindings", &SettingsController::winKeyBindings)
      .op("KeyBindingsClick", &SettingsController::KeyBindingsClick)
      .op("SoundClick", &SettingsController::SoundClick)
      .op("MusicClick", &SettingsController::MusicClick)
      .op("Dispose", &SettingsController::Dispose);
}

void SettingsController::onCreate() {
  callOnClick(btnBack, this, &SettingsController::Dispose);
  callOnClick(btnSound, this, &SettingsController::SoundClick);
  callOnClick(btnMusic, this, &SettingsController::MusicClick);
  callOnClick(btnKeyBindings, this, &SettingsController::KeyBindingsClick);

  // Anything but exactly 1 (0, never stored, a volume in between) opens as off, and the first
  // click then stores 1.
  isMusic() = GlobalValue::GameMusic() != 1.f;
  show(tickMusic, !isMusic());
  // The stored sound value has the opposite sense to the music one: 0 means on, and anything else
  // opens as off.
  isSound() = GlobalValue::GameSound() != 0;
  show(tickSound, !isSound());
}

void SettingsController::onStart() {
  if (txtTotalCoins) txtTotalCoins->text = std::to_string(GlobalValue::TotalCoins());
}

void SettingsController::MusicClick() {
  isMusic() = !isMusic();
  show(tickMusic, !isMusic());
  // The value is stored before SetVolume() runs, because that call reads it from the store. Off is
  // written as 0 and on as 1.
  GlobalValue::SetGameMusic(isMusic() ? 0.f : 1.f);
  // The accessor finds or makes the manager; it applies the stored value to the music playing.
  SoundManager::Instance()->SetVolume();
}

void SettingsController::SoundClick() {
  isSound() = !isSound();
  show(tickSound, !isSound());
  // Stores 1 for off and 0 for on, the reverse of MusicClick. For example, a first click on a
  // fresh install sets the flag to true, hides the tick and stores 1.
  GlobalValue::SetGameSound(isSound() ? 1 : 0);
}

void SettingsController::KeyBindingsClick() {
  // This window stays open beneath the new one; an empty template makes the click do nothing.
  if (winKeyBindings) instantiate(winKeyBindings);
}

void SettingsController::Dispose() { destroy(&gameObject()); }

void SettingsController::show(const Ref<UiImage>& tick, bool shown) {
  if (tick) tick->gameObject().setActive(shown);
}

}  // namespace sl
