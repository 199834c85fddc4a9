#pragma once
#include "platform/engine/Component.h"

namespace sl {

// The ears of the scene, usually on the main camera: sources are heard from its position and
// facing. With several enabled, the one enabled last listens; with none, the last pose holds.
class AudioListener : public Component {
public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace sl
