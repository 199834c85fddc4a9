/*
 * Works out from current state, on each call, whether a widget may respond.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Canvas.h"

namespace sl {

bool Selectable::isInteractive() const {
  return interactable && isActiveAndEnabled() && !destroyPending() && Canvas::visible(gameObject());
}

}  // namespace sl
