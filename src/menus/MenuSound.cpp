#include "menus/MenuSound.h"

#include "platform/engine/Engine.h"

namespace sl {

Ref<SoundManager> MenuSound::find() {
  // A copy brought by this scene removes itself during its creation step; the manager that
  // survived from an earlier scene was made first, so searching in creation order finds it.
  for (SoundManager* manager : Engine::current().findObjectsOfType<SoundManager>())
    if (!manager->gameObject().destroyPending()) return manager;
  return nullptr;
}

void MenuSound::click(const Ref<SoundManager>& soundManager) {
  if (soundManager) soundManager->PlayDefaultSound(soundManager->defaultSounds.buttonClickSound);
}

}  // namespace sl
