#include "platform/fps/PlayerLinks.h"

#include "platform/render/Camera.h"

namespace sl {

PlayerLinks* PlayerLinks::onMainCamera() {
  Camera* camera = Camera::main();
  return camera ? camera->getComponent<PlayerLinks>() : nullptr;
}

}  // namespace sl
