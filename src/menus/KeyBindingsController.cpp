/*
 * Builds a row per binding of the desktop mapping and lets a row's input be replaced. A click on a
 * row puts the window into a waiting state, which onUpdate polls until an input goes down. That
 * input is either bound at once or, when another button holds it, parked in pending_ until the
 * conflict window is answered. While pending_ is set, row clicks and resets are refused. The rows
 * keep no bindings of their own: showBindings rereads the mapping after each change.
 */
#include "menus/KeyBindingsController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputService.h"

namespace sl {
namespace {

InputService& input() { return Engine::current().service<InputService>(); }

const char* kPromptIdle = "Click a control, then press its new key or mouse button";

std::string shown(DeviceInput input) {
  const std::string name = input.name();
  return name.empty() ? "(none)" : name;
}

}  // namespace

void KeyBindingsController::reflect(Reflect<KeyBindingsController>& r) {
  r.field("bindingRowTemplate", &KeyBindingsController::bindingRowTemplate)
      .field("rowContainer", &KeyBindingsController::rowContainer)
      .field("txtPrompt", &KeyBindingsController::txtPrompt)
      .field("btnReset", &KeyBindingsController::btnReset)
      .field("btnBack", &KeyBindingsController::btnBack)
      .field("winConflict", &KeyBindingsController::winConflict)
      .op("RowClick", &KeyBindingsController::RowClick)
      .op("SwapClick", &KeyBindingsController::SwapClick)
      .op("KeepClick", &KeyBindingsController::KeepClick)
      .op("ResetClick", &KeyBindingsController::ResetClick)
      .op("Dispose", &KeyBindingsController::Dispose);
}

void KeyBindingsController::onCreate() {
  callOnClick(btnReset, this, &KeyBindingsController::ResetClick);
  callOnClick(btnBack, this, &KeyBindingsController::Dispose);
  if (txtPrompt) txtPrompt->text = kPromptIdle;
  // The reset and back buttons are wired before this check, so a window without a row template can
  // still be closed.
  if (!bindingRowTemplate) {
    Log::warning(name() + ": KeyBindingsController has no bindingRowTemplate; no controls to rebind");
    return;
  }
  const auto bindings = input().desktopMapping().bindings();
  for (int index = 0; index < int(bindings.size()); ++index) {
    const DesktopBinding& binding = bindings[std::size_t(index)];
    GameObject* row = instantiate(bindingRowTemplate, rowContainer ? &rowContainer->transform() : nullptr);
    row->setName(bindingRowTemplate.name() + std::to_string(index));
    if (Transform* label = row->transform().find("txtButton"))
      if (auto* text = label->gameObject().getComponent<Text>()) text->text = binding.button;
    Transform* shownInput = row->transform().find("txtInput");
    // A slot is added even when the row has no such text, and before the skips below, so that
    // inputTexts_[i] belongs to binding i; showBindings passes over the empty ones.
    inputTexts_.emplace_back(shownInput ? shownInput->gameObject().getComponent<Text>() : nullptr);
    auto* button = row->getComponent<Button>();
    if (!button) continue;
    // A fixed binding still gets a row that shows its input, but no click listener.
    if (!binding.rebindable()) {
      button->interactable = false;
      continue;
    }
    Ref<KeyBindingsController> self(this);
    button->onClick.addListener([self, index] {
      if (self) self->RowClick(index);
    });
  }
  showBindings();
}

void KeyBindingsController::showBindings() {
  const auto bindings = input().desktopMapping().bindings();
  // Stops at the shorter list; without a row template inputTexts_ is empty and nothing is written.
  for (std::size_t i = 0; i < inputTexts_.size() && i < bindings.size(); ++i) {
    if (!inputTexts_[i]) continue;
    inputTexts_[i]->text = shown(bindings[i].input);
  }
}

void KeyBindingsController::RowClick(int index) {
  const auto bindings = input().desktopMapping().bindings();
  // The index is checked here because RowClick is also registered as an op, not just called by the
  // rows.
  if (pending_ || index < 0 || index >= int(bindings.size()) || !bindings[std::size_t(index)].rebindable()) return;
  listeningFor_ = bindings[std::size_t(index)].button;
  // The click that chose the row is no answer; the next press is.
  listenFrom_ = Time::frameCount() + 1;
  if (txtPrompt) txtPrompt->text = "Press a key or mouse button for " + *listeningFor_ + " (Escape: no change)";
  // Escape is the way out of waiting, not out of the window.
  if (btnBack) btnBack->interactable = false;
  if (btnReset) btnReset->interactable = false;
}

void KeyBindingsController::onUpdate() {
  // A row clicked in frame 100 sets listenFrom_ to 101, so frame 100 returns here and its click
  // isn't read as the answer.
  if (!listeningFor_ || Time::frameCount() < listenFrom_) return;
  std::optional<DeviceInput> pressed = input().inputDown();
  if (!pressed) return;
  // Copied, because stopListening empties listeningFor_ while the name is still needed by settle.
  const std::string button = *listeningFor_;
  // Waiting ends before the input is judged, so Escape, a plain rebind and a conflict all leave
  // the prompt idle and the two buttons usable.
  stopListening();
  if (*pressed == DeviceInput::ofKey(SDL_SCANCODE_ESCAPE)) return;
  settle(button, *pressed);
}

void KeyBindingsController::stopListening() {
  listeningFor_.reset();
  if (txtPrompt) txtPrompt->text = kPromptIdle;
  if (btnBack) btnBack->interactable = true;
  if (btnReset) btnReset->interactable = true;
}

void KeyBindingsController::settle(const std::string& button, DeviceInput pressed) {
  const std::string* holder = input().desktopMapping().buttonFor(pressed);
  // An input nobody holds, or one this same button already holds, is no conflict and goes straight
  // to rebind.
  if (holder && *holder != button) {
    // Must be set before openConflict, which clears it again when there is no window to ask with.
    // Set afterwards, it would stay with no question open and block rows and reset.
    pending_ = DesktopBinding{button, pressed};
    openConflict(pressed.name() + " already holds " + *holder + ". Swap, and " + *holder + " takes " +
                 shown(*input().desktopMapping().inputOf(button)) + "?");
    return;
  }
  input().rebind(button, pressed);
  showBindings();
}

void KeyBindingsController::openConflict(const std::string& text) {
  if (!winConflict) {
    Log::warning(name() + ": KeyBindingsController has no winConflict; the conflict is kept as it was");
    pending_.reset();
    return;
  }
  GameObject* window = instantiate(winConflict);
  conflict_ = window;
  if (Transform* found = window->transform().find("ConflictPanel/txtConflict"))
    if (auto* label = found->gameObject().getComponent<Text>()) label->text = text;
  const auto wire = [&](const char* path, void (KeyBindingsController::*action)()) {
    if (Transform* found = window->transform().find(path))
      callOnClick(Ref<Button>(found->gameObject().getComponent<Button>()), this, action);
  };
  wire("ConflictPanel/btnSwap", &KeyBindingsController::SwapClick);
  wire("ConflictPanel/btnKeep", &KeyBindingsController::KeepClick);
}

// Forgets the pending change without applying it, which is all that "Keep" needs. Dispose calls it
// with no conflict open too; then there is nothing to destroy.
void KeyBindingsController::closeConflict() {
  pending_.reset();
  if (conflict_) destroy(conflict_.get());
  conflict_ = nullptr;
}

void KeyBindingsController::SwapClick() {
  if (!pending_) return;
  // The rebind comes first because closeConflict empties pending_.
  input().rebind(pending_->button, pending_->input);
  closeConflict();
  showBindings();
}

void KeyBindingsController::KeepClick() { closeConflict(); }

void KeyBindingsController::ResetClick() {
  if (listeningFor_ || pending_) return;
  input().resetBindings();
  showBindings();
}

void KeyBindingsController::Dispose() {
  // The conflict window was instantiated without naming a parent, so it is closed explicitly
  // before this object goes.
  closeConflict();
  destroy(&gameObject());
}

}  // namespace sl
