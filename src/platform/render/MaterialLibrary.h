#pragma once
#include <memory>
#include <string>

#include "platform/engine/LoadContext.h"
#include "platform/render/Material.h"

namespace sl {

// Shared materials by name: "Olive" is content/materials/Olive.json, read once per content
// folder and shared by every renderer that names it. Safe from the scene-loading thread.
//   {"shader": "Lit", "color": [r, g, b, a], "texture": "NAME"}   (every key optional)
// "textures": {"_MainTex": "NAME"} names the same texture by its shader name.
class MaterialLibrary {
public:
  // Throws ContentError naming the file when it is missing or broken.
  static std::shared_ptr<Material> shared(const std::string& name);

  // Reads a material's keys from a JSON object into `material`; unknown keys are errors.
  static void read(const Json& object, Material& material, LoadContext& context);
  static Json write(const Material& material);
};

}  // namespace sl
