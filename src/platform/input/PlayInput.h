#pragma once
#include "platform/engine/Component.h"

namespace sl {

// Put on the player of a level: while it is enabled and active the input is in play mode (the
// mouse is captured for looking, and touch players get the on-screen controls); menus, which
// have none, keep a free pointer. See InputService::setPlaying.
class PlayInput : public Component {
public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
