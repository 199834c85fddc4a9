/*
 * Applies the setting once, at start; a later change to it does not reach the counter from here.
 */
#include "showcase/FPSSetting.h"

#include "core/GlobalValue.h"
#include "platform/engine/GameObject.h"

namespace sl {

void FPSSetting::reflect(Reflect<FPSSetting>& r) { r.field("fpsCounter", &FPSSetting::fpsCounter); }

void FPSSetting::onStart() {
  if (fpsCounter) fpsCounter->setActive(GlobalValue::ShowFPS() == 1);
}

}  // namespace sl
