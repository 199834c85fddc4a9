/*
 * Lists the desktop bindings in rows and lets the player give a button a new key or mouse button.
 * A row click sets listeningFor_; onUpdate then waits for a press and hands it to settle, which
 * rebinds at once or, if another button holds that input, keeps the request in pending_ and opens
 * a window that SwapClick or KeepClick answers. Rows, texts and bindings are matched by index, so
 * their order has to agree.
 */
#include "menus/ControlsController.h"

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

void ControlsController::reflect(Reflect<ControlsController>& r) {
  r.field("bindingRowTemplate", &ControlsController::bindingRowTemplate)
      .field("rowContainer", &ControlsController::rowContainer)
      .field("txtPrompt", &ControlsController::txtPrompt)
      .field("btnReset", &ControlsController::btnReset)
      .field("btnBack", &ControlsController::btnBack)
      .field("winConflict", &ControlsController::winConflict)
      .op("RowClick", &ControlsController::RowClick)
      .op("SwapClick", &ControlsController::SwapClick)
      .op("KeepClick", &ControlsController::KeepClick)
      .op("ResetClick", &ControlsController::ResetClick)
      .op("Dispose", &ControlsController::Dispose);
}

void ControlsController::onCreate() {
  callOnClick(btnReset, this, &ControlsController::ResetClick);
  callOnClick(btnBack, this, &ControlsController::Dispose);
  if (txtPrompt) txtPrompt->text = kPromptIdle;
  if (!bindingRowTemplate) {
    Log::warning(name() + ": ControlsController has no bindingRowTemplate; no controls to rebind");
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
    // An entry is added even when the row has no such text, so that later entries keep the index
    // of their binding; showBindings skips the empty ones.
    inputTexts_.emplace_back(shownInput ? shownInput->gameObject().getComponent<Text>() : nullptr);
    auto* button = row->getComponent<Button>();
    if (!button) continue;
    if (binding.fixed) {
      // A fixed binding is still listed, but its row takes no click and gets no listener. RowClick
      // refuses it too, as it can also be reached by its op name.
      button->interactable = false;
      continue;
    }
    Ref<ControlsController> self(this);
    button->onClick.addListener([self, index] { if (self) self->RowClick(index); });
  }
  showBindings();
}

// Repaints all rows, since a swap or a reset can change more than one.
void ControlsController::showBindings() {
  const auto bindings = input().desktopMapping().bindings();
  for (std::size_t i = 0; i < inputTexts_.size() && i < bindings.size(); ++i) {
    if (!inputTexts_[i]) continue;
    inputTexts_[i]->text = shown(bindings[i].input);
  }
}

void ControlsController::RowClick(int index) {
  const auto bindings = input().desktopMapping().bindings();
  // A request still waiting for its answer must not be replaced by another.
  if (pending_ || index < 0 || index >= int(bindings.size()) || bindings[std::size_t(index)].fixed) return;
  listeningFor_ = bindings[std::size_t(index)].button;
  // The click that chose the row is no answer; the next press is.
  listenFrom_ = Time::frameCount() + 1;
  if (txtPrompt) txtPrompt->text = "Press a key or mouse button for " + *listeningFor_ + " (Escape: no change)";
  // Escape is the way out of waiting, not out of the window.
  if (btnBack) btnBack->interactable = false;
  if (btnReset) btnReset->interactable = false;
}

void ControlsController::onUpdate() {
  // A row clicked in frame 100 sets listenFrom_ to 101: presses in frame 100 are passed over, and
  // one in frame 101 counts.
  if (!listeningFor_ || Time::frameCount() < listenFrom_) return;
  std::optional<DeviceInput> pressed = input().inputDown();
  if (!pressed) return;
  // Copied, because stopListening empties listeningFor_ while settle still needs the name.
  const std::string button = *listeningFor_;
  // Comes before the Escape check, so the prompt and the two buttons are restored whether or not
  // the press changes anything.
  stopListening();
  if (*pressed == DeviceInput::ofKey(SDL_SCANCODE_ESCAPE)) return;
  settle(button, *pressed);
}

void ControlsController::stopListening() {
  listeningFor_.reset();
  if (txtPrompt) txtPrompt->text = kPromptIdle;
  if (btnBack) btnBack->interactable = true;
  if (btnReset) btnReset->interactable = true;
}

void ControlsController::settle(const std::string& button, DeviceInput pressed) {
  const std::string* holder = input().desktopMapping().buttonFor(pressed);
  // Pressing the input the button already holds is no conflict and goes straight to rebind.
  if (holder && *holder != button) {
    // Set before the window opens, because openConflict clears it again if there is no window to
    // ask with.
    pending_ = DesktopBinding{button, pressed};
    openConflict(pressed.name() + " already holds " + *holder + ". Swap, and " + *holder + " takes " +
                 shown(*input().desktopMapping().inputOf(button)) + "?");
    return;
  }
  input().rebind(button, pressed);
  showBindings();
}

void ControlsController::openConflict(const std::string& text) {
  if (!winConflict) {
    Log::warning(name() + ": ControlsController has no winConflict; the conflict is kept as it was");
    // With no window nothing could answer the request, and a pending_ left set would keep RowClick
    // and ResetClick blocked.
    pending_.reset();
    return;
  }
  GameObject* window = instantiate(winConflict);
  conflict_ = window;
  if (Transform* found = window->transform().find("ConflictPanel/txtConflict"))
    if (auto* label = found->gameObject().getComponent<Text>()) label->text = text;
  // A path the window lacks is passed over, leaving that action without a button.
  const auto wire = [&](const char* path, void (ControlsController::*action)()) {
    if (Transform* found = window->transform().find(path)) callOnClick(Ref<Button>(found->gameObject().getComponent<Button>()), this, action);
  };
  wire("ConflictPanel/btnSwap", &ControlsController::SwapClick);
  wire("ConflictPanel/btnKeep", &ControlsController::KeepClick);
}

void ControlsController::closeConflict() {
  pending_.reset();
  if (conflict_) destroy(conflict_.get());
  conflict_ = nullptr;
}

void ControlsController::SwapClick() {
  if (!pending_) return;
  // Has to come before closeConflict, which empties pending_.
  input().rebind(pending_->button, pending_->input);
  closeConflict();
  showBindings();
}

// Dropping the request is enough: no binding has been touched yet.
void ControlsController::KeepClick() { closeConflict(); }

void ControlsController::ResetClick() {
  // A reset now would change the bindings behind an open question, whose text names the holders as
  // they were.
  if (listeningFor_ || pending_) return;
  input().resetBindings();
  showBindings();
}

void ControlsController::Dispose() {
  // The conflict window was made without a parent, so destroying this object alone would leave it
  // on screen.
  closeConflict();
  destroy(&gameObject());
}

}  // namespace sl
