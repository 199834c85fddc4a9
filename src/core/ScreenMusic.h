#pragma once
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/Component.h"

namespace sl {

// The standard clips of the sound manager, in the order designers know them.
struct DefaultSounds {
  static void reflect(Reflect<DefaultSounds>& r) {
    r.field("buttonClickSound", &DefaultSounds::buttonClickSound)
        .field("panelActiveSound", &DefaultSounds::panelActiveSound)
        .field("checkpointSound", &DefaultSounds::checkpointSound)
        .field("speedTrapSound", &DefaultSounds::speedTrapSound)
        .field("bgMenuMusic", &DefaultSounds::bgMenuMusic)
        .field("bgCharacterSelectionMusic", &DefaultSounds::bgCharacterSelectionMusic)
        .field("bgLevelSelectionMusic", &DefaultSounds::bgLevelSelectionMusic)
        .field("bgLoading", &DefaultSounds::bgLoading)
        .field("bgGamePlayMusic", &DefaultSounds::bgGamePlayMusic);
  }

  ClipPtr buttonClickSound;
  ClipPtr panelActiveSound;
  ClipPtr checkpointSound;
  ClipPtr speedTrapSound;
  ClipPtr bgMenuMusic;
  ClipPtr bgCharacterSelectionMusic;
  ClipPtr bgLevelSelectionMusic;
  ClipPtr bgLoading;
  ClipPtr bgGamePlayMusic;
};

// The sound manager as the screens of the scene chain see it. The loading screen sits below the
// audio folder, so it finds the manager by this type and starts its track through it.
class ScreenMusic : public Component {
public:
  DefaultSounds defaultSounds;

  // Starts a screen's music; called once by each screen when it is created.
  virtual void StartMusic(ClipPtr audioClip) = 0;
};

}  // namespace sl
