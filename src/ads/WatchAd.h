#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// On a watch-ad button: a press marks a reward of that many coins pending and asks the ad
// manager for a video. The designer binds WatchADClick to the button with the amount.
class WatchAd : public Component {
public:
  static void reflect(Reflect<WatchAd>& r);

  void WatchADClick(int coins);
};

}  // namespace sl
