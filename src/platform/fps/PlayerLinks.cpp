/*
 * Finds the player object and weapon holder, first through the main camera, then through the
 * scene's PlayerCharacter.
 */
#include "platform/fps/PlayerLinks.h"

#include "platform/engine/Engine.h"
#include "platform/fps/PlayerCharacter.h"
#include "platform/render/Camera.h"

namespace sl {

PlayerLinks* PlayerLinks::onMainCamera() {
  Camera* camera = Camera::main();
  return camera ? camera->getComponent<PlayerLinks>() : nullptr;
}

PlayerLinks::Found PlayerLinks::find() {
  // Links on the camera decide by being there, even if they return null.
  if (const PlayerLinks* links = onMainCamera()) return {links->playerObject(), links->weaponHolder()};
  if (const PlayerCharacter* player = findObjectOfType<PlayerCharacter>())
    return {&player->gameObject(), player->weaponHolder.get()};
  return {};
}

}  // namespace sl
