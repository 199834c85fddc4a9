/*
 * Runs the failed-mission window: the buttons are wired on creation, and on start the score goes
 * through the coin balance, the labels are filled and the time scale is set to zero. The buttons
 * then load a scene by name, and going home also destroys the window's object.
 */
#include "level/MissionFail.h"

#include "core/GlobalValue.h"
#include "level/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sl {

void MissionFail::reflect(Reflect<MissionFail>& r) {
  r.field("btnHome", &MissionFail::btnHome)
      .field("btnRestart", &MissionFail::btnRestart)
      .field("txtLevelCoins", &MissionFail::txtLevelCoins)
      .field("txtTotalCoins", &MissionFail::txtTotalCoins)
      .field("txtReason", &MissionFail::txtReason)
      .field("homeSceneName", &MissionFail::homeSceneName)
      .field("loadingSceneName", &MissionFail::loadingSceneName)
      .runtimeField("levelScore", &MissionFail::levelScore)
      .op("RestartClick", &MissionFail::RestartClick)
      .op("HomeClick", &MissionFail::HomeClick)
      .op("Dispose", &MissionFail::Dispose);
}

void MissionFail::onCreate() {
  callOnClick(btnRestart, this, &MissionFail::RestartClick);
  callOnClick(btnHome, this, &MissionFail::HomeClick);
}

void MissionFail::onStart() {
  // Done before the labels are written, so the balance is read after the payment. levelScore then
  // holds what AddTotalCoins returned, and that is the number shown.
  levelScore = GlobalValue::AddTotalCoins(levelScore);
  if (txtLevelCoins) txtLevelCoins->text = std::to_string(levelScore);
  if (txtTotalCoins) txtTotalCoins->text = std::to_string(GlobalValue::TotalCoins());
  // An empty reason, as after a death, or no controller leaves the label blank.
  if (txtReason) txtReason->text = GameController::Instance() ? GameController::Instance()->failureReason : "";
  Time::setTimeScale(0.f);
}

void MissionFail::RestartClick() { Engine::current().scenes().load(loadingSceneName); }

void MissionFail::HomeClick() {
  Engine::current().scenes().load(homeSceneName);
  Dispose();
}

void MissionFail::Dispose() { destroy(&gameObject()); }

}  // namespace sl
