#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sl {

// Shows the frame counter's object only when the player's "ShowFPS" setting is 1.
class FPSSetting : public Component {
public:
  static void reflect(Reflect<FPSSetting>& r);

  Ref<GameObject> fpsCounter;

  void onStart() override;
};

}  // namespace sl
