#include "app/Modules.h"

#include <mutex>

#include "ads/AdsModule.h"
#include "app/PrefCommands.h"
#include "audio/SoundRegistration.h"
#include "core/CoreRegistration.h"
#include "level/LevelPlayRegistration.h"
#include "level/TutorialRegistration.h"
#include "menus/MenusRegistration.h"
#include "npc/NpcRegistration.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/fps/FpsRegistration.h"
#include "platform/input/InputModule.h"
#include "platform/nav/NavRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "platform/share/ShareModule.h"
#include "platform/ui/UiRegistration.h"
#include "player/PlayerRegistration.h"
#include "showcase/ShowcaseRegistration.h"

namespace sl {

// Each module exposes one function that registers what it brings (components by name, asset
// types, scene hooks, console commands and describers). A new module adds its header above and
// one line below, lowest layer first, so a game module may extend what a platform one set up.
void registerModules() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPrefCommands();
    registerPhysicsComponents();
    registerNavigation();
    registerAnimComponents();
    registerAudioComponents();
    registerInputModule();
    registerRenderComponents();
    registerUiComponents();
    registerSoundComponents();
    registerCoreComponents();
    registerTutorialAndLevelList();
    registerFpsComponents();
    registerLevelPlay();
    registerNpcComponents();
    registerShareModule();
    registerAdsModule();
    registerMenus();
    registerShowcase();
    registerPlayerComponents();
  });
}

}  // namespace sl
