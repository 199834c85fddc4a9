/*
 * Paints two plates from one chosen colour material. Start-up gives the skin plate a private copy
 * of its material, and each update re-reads both plates' current materials and writes the chosen
 * shader and colour into them. Selecting a colour only stores the index, so the change shows at
 * the next update.
 */
#include "showcase/SkinColors.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/math/Slot.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFieldCodecs.h"

namespace sl {

void SkinColors::reflect(Reflect<SkinColors>& r) {
  r.field("skinPlate", &SkinColors::skinPlate)
      .field("facePlate", &SkinColors::facePlate)
      .runtimeField("skinMat", &SkinColors::skinMat)
      .runtimeField("faceMat", &SkinColors::faceMat)
      .field("skinColors", &SkinColors::skinColors)
      .field("skinColorCurrentIndex", &SkinColors::skinColorCurrentIndex)
      .op("Setup", &SkinColors::Setup)
      .op("SelectColor", &SkinColors::SelectColor);
}

void SkinColors::SelectColor(int index) {
  if (index >= 0 && index < static_cast<int>(skinColors.size())) skinColorCurrentIndex = index;
}

void SkinColors::onStart() { Setup(); }

void SkinColors::Setup() {
  if (skinPlate && skinPlate->sharedMaterial()) {
    // Painting writes into the material itself, so without this copy any other renderer sharing it
    // would change colour too.
    skinMat = std::make_shared<Material>(*skinPlate->sharedMaterial());
    skinPlate->setSharedMaterial(skinMat);
  }
  if (facePlate) faceMat = facePlate->sharedMaterial();
}

void SkinColors::onUpdate() {
  if (skinPlate) skinMat = skinPlate->sharedMaterial();
  if (facePlate) faceMat = facePlate->sharedMaterial();
  // The index is also a reflected field and can be set without passing SelectColor's range check;
  // an empty colour slot is refused here as well.
  if (skinColorCurrentIndex < 0 || skinColorCurrentIndex >= static_cast<int>(skinColors.size()) ||
      !skinColors[slot(skinColorCurrentIndex)]) {
    // One warning per run of bad frames; a valid index re-arms it.
    if (!warnedIndex_)
      Log::warning("SkinColors on \"" + gameObject().name() + "\": no colour " + std::to_string(skinColorCurrentIndex) +
                   " (it has " + std::to_string(skinColors.size()) + "); the plates keep their colour");
    warnedIndex_ = true;
    return;
  }
  warnedIndex_ = false;
  const Material& chosen = *skinColors[slot(skinColorCurrentIndex)];
  for (Material* plate : {skinMat.get(), faceMat.get()}) {
    if (!plate) continue;
    plate->shader = chosen.shader;
    plate->color = chosen.color;
  }
}

}  // namespace sl
