/*
 * Fills the level selection screen from a level list and remembers the choice. Creation marks the
 * levels unlocked in the stored preferences, then builds the buttons, which read those marks back,
 * and finally highlights the stored selection. A click on a level stores its index and moves the
 * highlight; play and back only load a scene by name. initObjects ties the buttons to level
 * indices.
 */
#include "menus/LevelManagerHandler.h"

#include "core/GlobalValue.h"
#include "menus/LevelButtonHandler.h"
#include "menus/MenuSound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiImage.h"

namespace sl {

void LevelManagerHandler::reflect(Reflect<LevelManagerHandler>& r) {
  r.field("manager", &LevelManagerHandler::manager)
      .field("levelContainer", &LevelManagerHandler::levelContainer)
      .field("levelBtnTemplate", &LevelManagerHandler::levelBtnTemplate)
      .field("btnPlay", &LevelManagerHandler::btnPlay)
      .field("btnBack", &LevelManagerHandler::btnBack)
      .field("txtCoins", &LevelManagerHandler::txtCoins)
      .field("nextSceneName", &LevelManagerHandler::nextSceneName)
      .field("backSceneName", &LevelManagerHandler::backSceneName)
      .runtimeField("initObjects", &LevelManagerHandler::initObjects)
      .runtimeField("soundManager", &LevelManagerHandler::soundManager)
      .op("LevelButtonClick", &LevelManagerHandler::LevelButtonClick)
      .op("PlayClick", &LevelManagerHandler::PlayClick)
      .op("BackClick", &LevelManagerHandler::BackClick);
}

void LevelManagerHandler::onCreate() {
  soundManager = MenuSound::find();
  if (soundManager) soundManager->StartMusic(soundManager->defaultSounds.bgLevelSelectionMusic);

  size_t count = manager ? manager->levels.size() : 0;
  if (!manager) Log::warning(name() + ": LevelManagerHandler has no level list; no level buttons");
  // Sized before any button is built, since buildButton stores by index. A level whose button
  // can't be made keeps an empty slot, and later indices don't shift.
  initObjects.assign(count, nullptr);
  // Every level is available, on every entry.
  for (size_t i = 0; i < count; ++i) Prefs::setInt(GlobalValue::LevelKey(static_cast<int>(i)), 1);
  // Written even when the list is empty or absent and the loop above did nothing.
  Prefs::setInt(GlobalValue::LevelKey(0), 1);
  for (size_t i = 0; i < count; ++i) buildButton(static_cast<int>(i));
  // Has to follow the building, as it marks the buttons found in initObjects.
  showSelected(GlobalValue::SelectedLevel());

  callOnClick(btnPlay, this, &LevelManagerHandler::PlayClick);
  callOnClick(btnBack, this, &LevelManagerHandler::BackClick);
}

void LevelManagerHandler::buildButton(int index) {
  // A reference, so the unlock flag set below lands in the level list itself and not in a copy.
  LevelManager::Levels& level = manager->levels[static_cast<size_t>(index)];
  if (!levelBtnTemplate) {
    Log::warning(name() + ": LevelManagerHandler has no levelBtnTemplate; no level buttons");
    return;
  }
  GameObject* button = instantiate(levelBtnTemplate, levelContainer ? &levelContainer->transform() : nullptr);
  // Numbered, so each level's button can be told apart (by the console, for one).
  button->setName(levelBtnTemplate.name() + std::to_string(index));
  initObjects[static_cast<size_t>(index)] = button;

  auto* handler = button->getComponent<LevelButtonHandler>();
  if (!handler) {
    Log::warning(levelBtnTemplate.name() + ": level button template has no LevelButtonHandler");
    return;
  }
  if (handler->levelButtonObj)
    if (auto* face = handler->levelButtonObj->getComponent<UiImage>()) face->sprite = level.levelImg;
  level.unlock = Prefs::getInt(GlobalValue::LevelKey(index)) == 1;
  handler->SetValues(level.name, level.unlock, level.star);
  if (handler->levelButtonObj) {
    Ref<LevelManagerHandler> self(this);
    // The listener keeps a Ref and tests it, so a click does nothing once this component is gone.
    handler->levelButtonObj->onClick.addListener([self, index] {
      if (self) self->LevelButtonClick(index);
    });
  }
}

void LevelManagerHandler::onStart() {
  if (txtCoins) txtCoins->text = std::to_string(GlobalValue::TotalCoins());
}

void LevelManagerHandler::LevelButtonClick(int index) {
  GlobalValue::SetSelectedLevel(index);
  showSelected(index);
}

// Goes over all the buttons, so the old highlight is cleared in the same pass; an index that
// matches no level leaves none highlighted.
void LevelManagerHandler::showSelected(int index) {
  for (size_t i = 0; i < initObjects.size(); ++i)
    if (initObjects[i])
      if (auto* handler = initObjects[i]->getComponent<LevelButtonHandler>())
        handler->SetSelected(static_cast<int>(i) == index);
}

// Passes no level along: LevelButtonClick has already stored the chosen index.
void LevelManagerHandler::PlayClick() {
  MenuSound::click(soundManager);
  Engine::current().scenes().load(nextSceneName);
}

void LevelManagerHandler::BackClick() {
  MenuSound::click(soundManager);
  Engine::current().scenes().load(backSceneName);
}

}  // namespace sl
