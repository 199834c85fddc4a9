#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace sl {

// Escape (and a phone's back key) press `button` of the topmost screen or window that carries
// one: a window's close, no or resume button, a screen's back button, the main menu's exit.
// Topmost is the one on the highest canvas in draw order; on one canvas, the one enabled last.
// Only one acts per press; a button that cannot be pressed now swallows it. See BackKeys.
class BackKey : public Component {
public:
  static void reflect(Reflect<BackKey>& r);

  // Clicked as a player would click it. None: the key passes to what lies beneath (a panel
  // over a level that has no back of its own, while Escape still pauses).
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
