/*
 * Keeps the engine's list of back keys in step with this component: enabling adds it and, for a
 * window, tells the input service one opened; disabling undoes both.
 */
#include "platform/ui/BackKey.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/BackKeys.h"

namespace sl {

void BackKey::reflect(Reflect<BackKey>& r) {
  r.field("button", &BackKey::button).field("window", &BackKey::window).field("onFocusLoss", &BackKey::onFocusLoss);
}

void BackKey::onEnable() {
  // Shared by all instances and raised before use, so a later enable gets a higher number and 0
  // means never enabled.
  static std::uint64_t enabled = 0;
  enabledOrder_ = ++enabled;
  Engine* engine = gameObject().engine();
  if (!engine) return;
  engine->service<BackKeys>().add(this);
  if (window) engine->service<InputService>().windowOpened();
}

void BackKey::onDisable() {
  Engine* engine = gameObject().engine();
  if (!engine) return;
  if (BackKeys* keys = engine->findService<BackKeys>()) keys->remove(this);
  if (window)
    if (InputService* input = engine->findService<InputService>()) input->windowClosed();
}

}  // namespace sl
