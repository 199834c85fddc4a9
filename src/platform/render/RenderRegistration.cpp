/*
 * Registers six render component types and the HeightGrid asset type with the engine; it has to
 * run before a scene that uses them is loaded.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/engine/HeightGrid.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"

namespace sl {

void registerRenderComponents() {
  registerComponent<Camera>();
  registerComponent<MeshRenderer>();
  registerComponent<Light>();
  registerComponent<Atmosphere>();
  registerComponent<CharacterModel>();
  registerComponent<Particles>();
  registerAsset<HeightGrid>();
}

}  // namespace sl
