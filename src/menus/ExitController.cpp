#include "menus/ExitController.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace sl {

void ExitController::reflect(Reflect<ExitController>& r) {
  r.field("btnYes", &ExitController::btnYes)
      .field("btnNo", &ExitController::btnNo)
      .op("YesClick", &ExitController::YesClick)
      .op("NoClick", &ExitController::NoClick);
}

void ExitController::onCreate() {
  Ref<ExitController> self(this);
  if (btnYes) btnYes->onClick.addListener([self] { if (self) self->YesClick(); });
  if (btnNo) btnNo->onClick.addListener([self] { if (self) self->NoClick(); });
}

void ExitController::YesClick() { Application::quit(); }

void ExitController::NoClick() { destroy(&gameObject()); }

}  // namespace sl
