/*
 * Connects an object to the render service while enabled, and supplies the mesh and material it is
 * drawn with. The material is shared until material() is first called, which swaps in a private
 * copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderService.h"

namespace sl {

void MeshRenderer::reflect(Reflect<MeshRenderer>& r) {
  r.field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material_)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("heightGrid", &MeshRenderer::heightGrid);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Also drops any private copy, so the next material() call copies the new one.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

Mesh& MeshRenderer::meshData() const {
  // The reference outlives the temporary pointer because Primitives keeps its meshes in a static
  // array.
  if (!heightGrid) return *Primitives::mesh(mesh);
  // Kept until onFieldsChanged() resets it, so the grid isn't rebuilt every time.
  if (!gridMesh_) gridMesh_ = std::make_shared<Mesh>(heightGrid->assetName(), Primitives::heightGrid(*heightGrid));
  return *gridMesh_;
}

void MeshRenderer::onEnable() { gameObject().engine()->service<RenderService>().add(this); }
void MeshRenderer::onDisable() { gameObject().engine()->service<RenderService>().remove(this); }

}  // namespace sl
