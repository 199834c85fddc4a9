#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Beside the play HUD: when the level is made, gives the HUD the colours of the player's
// colour-blind palette ("ColorPalette"): the health bar, the hit marker and its "HEADSHOT"
// call, the damage arrow, the
// soldier markers and the subtitles and captions. Off leaves the designer's colours.
class HudPaletteSetting : public Component {
public:
  static void reflect(Reflect<HudPaletteSetting>& r);

  void onStart() override;
};

}  // namespace sl
