#include "level/TutorialEnd.h"

#include <algorithm>

#include "core/GlobalValue.h"

namespace sl {

void TutorialEnd::reflect(Reflect<TutorialEnd>& r) {
  r.field("manager", &TutorialEnd::manager).op("Finish", &TutorialEnd::Finish);
}

void TutorialEnd::onUpdate() {
  // Past the end means a press that showed nothing: the player has read the last message.
  if (manager && TutorialManager::currIndex() > static_cast<int>(manager->dialogues.size())) Finish();
}

void TutorialEnd::Finish() {
  setEnabled(false);
  GlobalValue::SetTutorialDone(1);
  if (!manager) return;
  TutorialManager::currIndex() =
      std::max(TutorialManager::currIndex(), static_cast<int>(manager->dialogues.size()) + 1);
  manager->ControlsHandler();
  if (manager->winControls) manager->winControls->setActive(true);
}

}  // namespace sl
