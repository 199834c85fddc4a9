#include "level/TutorialManager.h"

namespace sl {
namespace {

// Bytes of the UTF-8 character that starts with `lead`, so typing never shows half of one.
size_t characterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void TutorialManager::reflect(Reflect<TutorialManager>& r) {
  r.field("dialogues", &TutorialManager::dialogues)
      .field("tutorials", &TutorialManager::tutorials)
      .field("txtMsg", &TutorialManager::txtMsg)
      .field("winControls", &TutorialManager::winControls)
      .op("OnButtonClick", &TutorialManager::OnButtonClick)
      .op("ControlsHandler", &TutorialManager::ControlsHandler);
}

void TutorialManager::onStart() {
  if (winControls) winControls->setActive(false);
  OnButtonClick();
}

void TutorialManager::OnButtonClick() {
  if (currIndex >= 0 && currIndex < static_cast<int>(dialogues.size()))
    startRoutine(ActiveInstructionText(dialogues[static_cast<size_t>(currIndex)].msg));
  ++currIndex;
}

Routine TutorialManager::ActiveInstructionText(std::string val) {
  if (txtMsg) txtMsg->text.clear();
  for (size_t at = 0; at < val.size();) {
    const size_t length = std::min(characterLength(static_cast<unsigned char>(val[at])), val.size() - at);
    // A click during typing starts a second routine; both append to what the label shows.
    if (txtMsg) txtMsg->text += val.substr(at, length);
    at += length;
    co_await WaitSeconds{0.05f};
  }
}

void TutorialManager::ControlsHandler() {
  for (const Tutorial& tutorial : tutorials)
    if (tutorial.obj) tutorial.obj->setActive(false);
}

}  // namespace sl
