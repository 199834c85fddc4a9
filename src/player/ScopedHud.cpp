/*
 * Each late update hides the listed pieces while the scope is up and remembers the ones it hid
 * itself, so lowering the scope or disabling the component shows those and no others.
 */
#include "player/ScopedHud.h"

#include <algorithm>

#include "player/ScopeHandler.h"

namespace sl {

void ScopedHud::reflect(Reflect<ScopedHud>& r) { r.field("hiddenUnderScope", &ScopedHud::hiddenUnderScope); }

void ScopedHud::onLateUpdate() {
  if (!ScopeHandler::toggleZoom()) {
    restore();
    return;
  }
  for (const Ref<GameObject>& piece : hiddenUnderScope) {
    if (!piece || !piece->activeSelf()) continue;
    piece->setActive(false);
    // A piece shown again under the scope is hidden twice but listed once.
    if (std::find(hidden_.begin(), hidden_.end(), piece) == hidden_.end()) hidden_.push_back(piece);
  }
}

void ScopedHud::onDisable() { restore(); }

void ScopedHud::restore() {
  for (const Ref<GameObject>& piece : hidden_)
    if (piece) piece->setActive(true);
  hidden_.clear();
}

}  // namespace sl
