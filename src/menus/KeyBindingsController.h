#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/input/DesktopMapping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

// The controls window: one row per virtual button of the desktop mapping with the key or mouse
// button that holds it. A click on a row waits for the next key or mouse button (Escape gives
// up); an input another button already has is shown as a conflict and swapped only on "Swap".
// Every change is stored and applies at once.
class KeyBindingsController : public Component {
public:
  static void reflect(Reflect<KeyBindingsController>& r);

  // A row: a Button with the child texts "txtButton" and "txtInput"; copies are named
  // "BindingRow0", "BindingRow1", ... in the mapping's order.
  Template bindingRowTemplate;
  Ref<GameObject> rowContainer;
  Ref<Text> txtPrompt;
  Ref<Button> btnReset;
  Ref<Button> btnBack;
  // Opened over the window while a conflict waits for the player's word: a window with the text
  // "txtConflict" and the buttons "btnSwap" and "btnKeep".
  Template winConflict;

  void onCreate() override;
  void onUpdate() override;

  // Waits for the input of the row's button (by its index in the mapping).
  void RowClick(int index);
  void SwapClick();
  void KeepClick();
  void ResetClick();
  void Dispose();

private:
  void showBindings();
  void stopListening();
  void settle(const std::string& button, DeviceInput input);
  void openConflict(const std::string& text);
  void closeConflict();

  std::vector<Ref<Text>> inputTexts_;
  std::optional<std::string> listeningFor_;
  std::uint64_t listenFrom_ = 0;
  std::optional<DesktopBinding> pending_;
  Ref<GameObject> conflict_;
};

}  // namespace sl
