#include "level/TutorialManager.h"

#include <algorithm>

#include "core/GlobalValue.h"
#include "platform/input/Input.h"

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

const std::string& TutorialManager::Dialogue::forInput() const {
  return desktopMsg.empty() || Input::touchInUse() ? msg : desktopMsg;
}

void TutorialManager::reflect(Reflect<TutorialManager>& r) {
  r.field("dialogues", &TutorialManager::dialogues)
      .field("tutorials", &TutorialManager::tutorials)
      .field("txtMsg", &TutorialManager::txtMsg)
      .field("winControls", &TutorialManager::winControls)
      .op("OnButtonClick", &TutorialManager::OnButtonClick)
      .op("ControlsHandler", &TutorialManager::ControlsHandler);
}

void TutorialManager::onStart() {
  // Finished or skipped once, on any earlier run: it stays out of the player's way.
  if (GlobalValue::TutorialDone() == 1) {
    currIndex() = std::max(currIndex(), static_cast<int>(dialogues.size()) + 1);
    ControlsHandler();
    return;
  }
  if (winControls) winControls->setActive(false);
  OnButtonClick();
}

void TutorialManager::OnButtonClick() {
  // Typing a second message over the first would mix the two into unreadable text.
  if (typing_) {
    stopRoutine(typing_);
    typing_ = {};
    if (txtMsg && txtMsg->text != typingMessage_) {
      txtMsg->text = typingMessage_;
      return;
    }
  }
  if (currIndex() >= 0 && currIndex() < static_cast<int>(dialogues.size())) {
    typingMessage_ = dialogues[static_cast<size_t>(currIndex())].forInput();
    typing_ = startRoutine(ActiveInstructionText(typingMessage_));
  }
  ++currIndex();
}

Routine TutorialManager::ActiveInstructionText(std::string val) {
  if (txtMsg) txtMsg->text.clear();
  for (size_t at = 0; at < val.size();) {
    const size_t length = std::min(characterLength(static_cast<unsigned char>(val[at])), val.size() - at);
    if (txtMsg) txtMsg->text += val.substr(at, length);
    at += length;
    co_await WaitSeconds{0.05f};
  }
  typing_ = {};
}

void TutorialManager::ControlsHandler() {
  for (const Tutorial& tutorial : tutorials)
    if (tutorial.obj) tutorial.obj->setActive(false);
}

}  // namespace sl
