#pragma once
#include "audio/SoundManager.h"
#include "platform/engine/Ref.h"

namespace sl {

// The screens' shared use of the sound manager: each finds it once when it is created and
// stays silent without one.
class MenuSound {
public:
  MenuSound() = delete;

  // The scene's sound manager, or none.
  static Ref<SoundManager> find();
  // The button click, when there is a sound manager.
  static void click(const Ref<SoundManager>& soundManager);
};

}  // namespace sl
