#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace sl {

// Escape (and a phone's back key) press `button` of the topmost screen or window that carries
// one: a window's close, no or resume button, a screen's back button, the main menu's exit.
// Topmost is the one on the highest canvas in draw order; on one canvas, the one enabled last.
// Only one acts per press. See BackKeys.
class BackKey : public Component {
public:
  static void reflect(Reflect<BackKey>& r);

  // Clicked as a player would click it; none only swallows the key (a screen with no way back).
  Ref<Button> button;
  // A window over the screen: while it is open the pointer is free, even over a running level.
  bool window = true;
  // Also pressed when the game window loses focus while this is the topmost (a level's pause).
  bool onFocusLoss = false;

  void onEnable() override;
  void onDisable() override;

  // Which was enabled later, among those on one canvas.
  std::uint64_t enabledOrder() const { return enabledOrder_; }

private:
  std::uint64_t enabledOrder_ = 0;
};

}  // namespace sl
