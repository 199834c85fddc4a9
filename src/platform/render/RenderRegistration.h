#pragma once

namespace sl {

// Makes Camera, MeshRenderer, Light, Atmosphere and CharacterModel loadable from scene files.
void registerRenderComponents();

}  // namespace sl
