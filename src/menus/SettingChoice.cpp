/*
 * Steps a stored choice through its named options. The key is looked up in GlobalValue on each
 * use, so the component holds no copy of the index; creation and clicks both end in show(), which
 * writes the label.
 */
#include "menus/SettingChoice.h"

#include <algorithm>
#include <cctype>

#include "core/GlobalValue.h"
#include "menus/MenuSound.h"
#include "platform/engine/Log.h"

namespace sl {

void SettingChoice::reflect(Reflect<SettingChoice>& r) {
  r.field("btnChoice", &SettingChoice::btnChoice)
      .field("txtChoice", &SettingChoice::txtChoice)
      .field("key", &SettingChoice::key)
      .op("ChoiceClick", &SettingChoice::ChoiceClick);
}

void SettingChoice::onCreate() {
  const GlobalValue::ChoiceSetting* setting = GlobalValue::FindChoiceSetting(key);
  if (!setting) {
    Log::warning(name() + ": SettingChoice key \"" + key +
                 "\" is not a setting with named options; the button does nothing");
    // Returning here leaves the button without a listener, but a scene file can still bind the
    // ChoiceClick op, which is why that method checks the key again.
    return;
  }
  soundManager_ = MenuSound::find();
  callOnClick(btnChoice, this, &SettingChoice::ChoiceClick);
  show(GlobalValue::Get(*setting));
}

void SettingChoice::ChoiceClick() {
  const GlobalValue::ChoiceSetting* setting = GlobalValue::FindChoiceSetting(key);
  if (!setting) return;
  MenuSound::click(soundManager_);
  // The remainder wraps the index: with three names, 1 gives 2, and 2 gives 3 % 3 = 0. The list of
  // names must not be empty, as its size is the divisor.
  const int next = (GlobalValue::Get(*setting) + 1) % static_cast<int>(setting->names.size());
  GlobalValue::Set(*setting, next);
  show(next);
}

// Callers must have checked that the key is known, because the lookup result is used without a
// test, and the index must lie within the names.
void SettingChoice::show(int index) {
  if (!txtChoice) return;
  std::string shown = GlobalValue::FindChoiceSetting(key)->names[static_cast<size_t>(index)];
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  txtChoice->text = shown;
}

}  // namespace sl
