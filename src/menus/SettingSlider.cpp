/*
 * Ties a slider to one stored float setting, found by key. Creation copies the range and value
 * from GlobalValue to the slider and then listens to it; each change goes back through
 * ValueChanged, which stores it, refreshes the label and passes volume or text size on to the
 * service that uses it.
 */
#include "menus/SettingSlider.h"

#include <cmath>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiService.h"

namespace sl {

void SettingSlider::reflect(Reflect<SettingSlider>& r) {
  r.field("sldSetting", &SettingSlider::sldSetting)
      .field("txtValue", &SettingSlider::txtValue)
      .field("key", &SettingSlider::key)
      .field("shownAs", &SettingSlider::shownAs)
      .op("ValueChanged", &SettingSlider::ValueChanged);
}

void SettingSlider::onCreate() {
  const GlobalValue::FloatSetting* setting = GlobalValue::FindFloatSetting(key);
  if (!setting) {
    Log::warning(name() + ": SettingSlider key \"" + key + "\" is not a setting with a range; the slider does nothing");
    return;
  }
  // Without a slider the label is not filled in either, since showValue() is first reached further
  // down.
  if (!sldSetting) return;
  sldSetting->minValue = setting->min;
  sldSetting->maxValue = setting->max;
  const float value = GlobalValue::Get(*setting);
  // The range is set first so that the value is placed on the right scale, and the silent setter
  // keeps opening the window from counting as a change by the player.
  sldSetting->setValueWithoutNotify(value);
  showValue(value);
  // The listener holds a Ref and tests it, so a slider that outlives this component calls nothing.
  sldSetting->onValueChanged.addListener([self = Ref<SettingSlider>(this)](float changed) {
    if (self) self->ValueChanged(changed);
  });
}

void SettingSlider::ValueChanged(float value) {
  const GlobalValue::FloatSetting* setting = GlobalValue::FindFloatSetting(key);
  if (!setting) return;
  GlobalValue::Set(*setting, value);
  // The label shows what reads back from the store, not the raw slider position, so the two agree
  // if they differ.
  showValue(GlobalValue::Get(*setting));
  // These steps come after Set() because they work from the stored value, not from the argument.
  if (key == GlobalValue::MusicVolumeString || key == GlobalValue::EffectsVolumeString)
    SoundManager::Instance()->SetVolume();
  if (key == GlobalValue::TextSizeString)
    if (Engine* engine = gameObject().engine()) engine->service<UiService>().setTextScale(GlobalValue::TextSize());
}

void SettingSlider::showValue(float value) {
  if (!txtValue) return;
  char text[32];
  // Rounding instead of cutting off makes 0.796 read "80%" where a plain cast would give 79. In
  // the other forms 59.6 degrees reads "60" and a factor of 1.5 reads "1.50x"; an unknown shownAs
  // is treated as a factor.
  if (shownAs == "percent") std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(value * 100.f)));
  else if (shownAs == "degrees") std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
  else std::snprintf(text, sizeof text, "%.2fx", value);
  txtValue->text = text;
}

}  // namespace sl
