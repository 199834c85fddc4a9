/*
 * Makes the menu types known to the engine: registerMenus() registers the character list as an
 * asset type and the screens' scripts as component types.
 */
#include "menus/MenusRegistration.h"

#include "menus/CharacterButton.h"
#include "menus/CharacterSelection.h"
#include "menus/CharacterSelectionHandler.h"
#include "menus/CoinCounter.h"
#include "menus/ExitController.h"
#include "menus/FrameCounterSwitch.h"
#include "menus/GridLayout.h"
#include "menus/KeyBindingsController.h"
#include "menus/LevelButtonHandler.h"
#include "menus/LevelManagerHandler.h"
#include "menus/MenuController.h"
#include "menus/SceneLink.h"
#include "menus/SettingChoice.h"
#include "menus/SettingSlider.h"
#include "menus/SettingSwitch.h"
#include "menus/SettingsController.h"
#include "menus/SkinColorPicker.h"

namespace sl {

// A new menu component needs its header above and its own call here. MenuSound has no entry
// because it is a set of static functions with a deleted constructor, so no object can carry it.
// Apart from CharacterSelection, which goes through registerAsset, the types registered here go
// through registerComponent.
void registerMenus() {
  registerAsset<CharacterSelection>();
  registerComponent<MenuController>();
  registerComponent<SettingsController>();
  registerComponent<ExitController>();
  registerComponent<LevelManagerHandler>();
  registerComponent<LevelButtonHandler>();
  registerComponent<CharacterSelectionHandler>();
  registerComponent<CharacterButton>();
  registerComponent<GridLayout>();
  registerComponent<CoinCounter>();
  registerComponent<SkinColorPicker>();
  registerComponent<FrameCounterSwitch>();
  registerComponent<SceneLink>();
  registerComponent<SettingSlider>();
  registerComponent<SettingSwitch>();
  registerComponent<SettingChoice>();
  registerComponent<KeyBindingsController>();
}

}  // namespace sl
