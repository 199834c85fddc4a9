/*
 * Flips a stored on/off setting and keeps a tick object in step with it. The state lives in
 * GlobalValue, not here: creation reads it to set the tick, and a click reads it, stores the
 * opposite and, for two keys, passes the new state to the application window.
 */
#include "menus/SettingSwitch.h"

#include "core/GlobalValue.h"
#include "menus/MenuSound.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace sl {

void SettingSwitch::reflect(Reflect<SettingSwitch>& r) {
  r.field("btnSetting", &SettingSwitch::btnSetting)
      .field("tickSetting", &SettingSwitch::tickSetting)
      .field("key", &SettingSwitch::key)
      .op("SwitchClick", &SettingSwitch::SwitchClick);
}

void SettingSwitch::onCreate() {
  const GlobalValue::SwitchSetting* setting = GlobalValue::FindSwitchSetting(key);
  if (!setting) {
    Log::warning(name() + ": SettingSwitch key \"" + key + "\" is not an on/off setting; the switch does nothing");
    return;
  }
  soundManager_ = MenuSound::find();
  callOnClick(btnSetting, this, &SettingSwitch::SwitchClick);
  // Opening only shows the stored state; the window itself is not touched until a click.
  if (tickSetting) tickSetting->setActive(GlobalValue::Get(*setting));
}

void SettingSwitch::SwitchClick() {
  const GlobalValue::SwitchSetting* setting = GlobalValue::FindSwitchSetting(key);
  // The op can be bound in a scene file even when creation found no setting for the key and added
  // no listener.
  if (!setting) return;
  MenuSound::click(soundManager_);
  const bool on = !GlobalValue::Get(*setting);
  GlobalValue::Set(*setting, on);
  // The tick is optional: without one the setting is still stored and applied.
  if (tickSetting) tickSetting->setActive(on);
  if (key == GlobalValue::FullscreenString) Application::setFullscreen(on);
  if (key == GlobalValue::VSyncString) Application::setVsync(on);
}

}  // namespace sl
