/*
 * Connects the two answers of the quit window: yes calls Application::quit, and no destroys the
 * window's own object. The buttons are read in onCreate, so one assigned later gets no handler.
 */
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
  callOnClick(btnYes, this, &ExitController::YesClick);
  callOnClick(btnNo, this, &ExitController::NoClick);
}

void ExitController::YesClick() { Application::quit(); }

void ExitController::NoClick() { destroy(&gameObject()); }

}  // namespace sl
