#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace sl {

class MeshRenderer;

// Keeps the skin and face plates of a painted character in the chosen skin colour: every frame
// both take the shader and main colour of the chosen colour material.
class SkinColors : public Component {
public:
  static void reflect(Reflect<SkinColors>& r);

  Ref<MeshRenderer> skinPlate;
  Ref<MeshRenderer> facePlate;
  std::shared_ptr<Material> skinMat;
  std::shared_ptr<Material> faceMat;
  // The selectable colours; each gives a shader and a main colour.
  std::vector<std::shared_ptr<Material>> skinColors;
  int skinColorCurrentIndex = 0;

  // The skin plate gets a material of its own; the face plate keeps (and so shares) its own.
  void Setup();
  // Picks colour `index` for the next frame; an index outside skinColors changes nothing.
  // Bound to the showcase's swatches.
  void SelectColor(int index);

  void onStart() override;
  void onUpdate() override;

private:
  bool warnedIndex_ = false;
};

}  // namespace sl
