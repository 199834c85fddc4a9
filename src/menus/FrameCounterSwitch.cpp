/*
 * Keeps a tick mark in step with a stored number: creation wires the button and sets the tick from
 * the number, and a click stores the opposite state and shows it.
 */
#include "menus/FrameCounterSwitch.h"

#include "core/GlobalValue.h"
#include "menus/MenuSound.h"
#include "platform/ui/Button.h"

namespace sl {

void FrameCounterSwitch::reflect(Reflect<FrameCounterSwitch>& r) {
  r.field("btnFrameCounter", &FrameCounterSwitch::btnFrameCounter)
      .field("tickFrameCounter", &FrameCounterSwitch::tickFrameCounter)
      .op("FrameCounterClick", &FrameCounterSwitch::FrameCounterClick);
}

void FrameCounterSwitch::onCreate() {
  soundManager_ = MenuSound::find();
  callOnClick(btnFrameCounter, this, &FrameCounterSwitch::FrameCounterClick);
  if (tickFrameCounter) tickFrameCounter->setActive(GlobalValue::ShowFPS() == 1);
}

void FrameCounterSwitch::FrameCounterClick() {
  MenuSound::click(soundManager_);
  // Whatever isn't 1 counts as off, so a click on 0 stores 1.
  const bool on = GlobalValue::ShowFPS() != 1;
  GlobalValue::SetShowFPS(on ? 1 : 0);
  if (tickFrameCounter) tickFrameCounter->setActive(on);
}

}  // namespace sl
