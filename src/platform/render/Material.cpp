/*
 * Ties texture slots and shader kinds to their text names, with one accepted texture name and a
 * name table indexed by the enum.
 */
#include "platform/render/Material.h"

#include <array>

namespace sl {
namespace {
// In the order of ShaderKind's values: shaderName() indexes by the enum and parseShader() casts
// the index back, so both must change together.
constexpr std::array<std::string_view, 3> kShaderNames = {"Lit", "Unlit", "Transparent"};
}

Material::Material(std::string materialName, ShaderKind shading, glm::vec4 tint)
    : name(std::move(materialName)), shader(shading), color(tint) {}

bool Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (property != kMainTexture) return false;
  mainTexture = std::move(texture);
  return true;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
  // Gives only a texture set as a pointer; a material that has just mainTextureName returns null
  // here.
  return property == kMainTexture ? mainTexture : nullptr;
}

std::string_view Material::shaderName(ShaderKind shader) { return kShaderNames[static_cast<std::size_t>(shader)]; }

std::optional<ShaderKind> Material::parseShader(std::string_view name) {
  for (std::size_t i = 0; i < kShaderNames.size(); ++i)
    if (kShaderNames[i] == name) return static_cast<ShaderKind>(i);
  return std::nullopt;
}

}  // namespace sl
