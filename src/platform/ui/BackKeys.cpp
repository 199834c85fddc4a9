/*
 * Turns Escape, the back key or a loss of focus into at most one button click per update. Keys are
 * registered through add and remove; beforeUpdate reads the input, asks topmost which key wins and
 * clicks that key's button. The ranking is worked out afresh on each query, so nothing here has to
 * be told when canvases are reordered or hidden.
 */
#include "platform/ui/BackKeys.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiService.h"

namespace sl {

BackKeys::BackKeys(Engine& engine) : engine_(engine), input_(engine.service<InputService>()) {}

void BackKeys::add(BackKey* key) {
  if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}

void BackKeys::remove(BackKey* key) { std::erase(keys_, key); }

BackKey* BackKeys::topmost() const {
  const std::vector<Canvas*> canvases = engine_.service<UiService>().canvasesInDrawOrder();
  // A key under no drawn canvas (a hidden screen) ranks below every drawn one.
  auto rank = [&](const BackKey* key) {
    const Canvas* own = key->gameObject().getComponentInParent<Canvas>();
    // Starts at the nearest canvas and climbs until one is in the draw list. With canvases {A, B},
    // a key under B ranks 1 and beats a key under A at 0.
    for (const Transform* t = own ? &own->transform() : nullptr; t; t = t->parent())
      if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) {
        auto at = std::find(canvases.begin(), canvases.end(), canvas);
        if (at != canvases.end()) return static_cast<long>(at - canvases.begin());
      }
    return -1L;
  };
  BackKey* best = nullptr;
  long bestRank = 0;
  for (BackKey* key : keys_) {
    if (key->destroyPending() || !key->gameObject().activeInHierarchy() || !key->button) continue;
    const long r = rank(key);
    // Without the !best test a lone key ranked -1 would lose to the initial bestRank of 0. Equal
    // ranks go to the larger enabledOrder.
    if (!best || r > bestRank || (r == bestRank && key->enabledOrder() > best->enabledOrder())) {
      best = key;
      bestRank = r;
    }
  }
  return best;
}

void BackKeys::beforeUpdate(Engine&) {
  const bool back = input_.keyDown(SDL_SCANCODE_ESCAPE) || input_.keyDown(SDL_SCANCODE_AC_BACK);
  if (!back && !input_.focusLost()) return;
  BackKey* key = topmost();
  // A back button that cannot be pressed now (a skip not yet offered) swallows the press.
  if (!key || !key->button->isInteractive()) return;
  if (back || key->onFocusLoss) key->button->click();
}

}  // namespace sl
