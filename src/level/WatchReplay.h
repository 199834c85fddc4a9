#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class Button;

// "WATCH REPLAY" on a result window: shown when the level run that just ended can be watched
// (a windowed player's run keeps it), and asks the application's replay viewer to play it.
class WatchReplay : public Component {
public:
  static void reflect(Reflect<WatchReplay>& r);

  Ref<Button> btnWatchReplay;

  void WatchReplayClick();

  void onCreate() override;
  void onStart() override;
};

}  // namespace sl
