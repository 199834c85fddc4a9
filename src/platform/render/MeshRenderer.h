#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/HeightGrid.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderFieldCodecs.h"

namespace sl {

class Mesh;

// Draws a primitive mesh with the object's transform, on the object's layer.
// Scene files: {"type": "MeshRenderer", "mesh": "Capsule", "material": "Olive"} names a shared
// material (content/materials/Olive.json); an object there ({"shader": "Unlit", ...}) is
// one of its own. {"heightGrid": "QuarryGround"} draws that terrain grid instead of the primitive.
class MeshRenderer : public Component {
public:
  static void reflect(Reflect<MeshRenderer>& r);

  PrimitiveType mesh = PrimitiveType::Box;
  bool castShadows = true;
  std::shared_ptr<HeightGrid> heightGrid;

  // The material as assigned, possibly shared with other renderers; none draws plain grey.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: on first use a copy of the shared one replaces it here, so
  // changes affect this renderer only.
  Material& material();

  Mesh& meshData() const;

  void onEnable() override;
  void onDisable() override;
  void onFieldsChanged() override { gridMesh_.reset(); }

private:
  // Built from `heightGrid` on first use.
  mutable std::shared_ptr<Mesh> gridMesh_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace sl
