#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace sl {

// The built-in shaders. Lit: directional light, ambient, shadows, fog. Unlit: colour x texture
// with fog. Transparent: unlit with alpha blending, drawn after opaque objects, far to near.
enum class ShaderKind { Lit, Unlit, Transparent };

// How a mesh looks. Copying gives an independent material (a renderer's "own" copy); sharing
// a pointer shares it. Plain data: usable headless.
class Material {
public:
  explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit,
                    glm::vec4 color = glm::vec4(1.f));

  std::string name;
  ShaderKind shader;
  // Multiplies the main texture; alpha matters to the transparent shader only.
  glm::vec4 color;
  // Wins over mainTextureName; may be a RenderTexture.
  std::shared_ptr<Texture> mainTexture;
  // A PNG in the content's textures folder, looked up when first drawn.
  std::string mainTextureName;

  // The name the built-in shaders give the main texture, the only one they sample.
  static constexpr std::string_view kMainTexture = "_MainTex";
  // Textures by their shader name; false (and nothing set) for a name the shaders lack.
  bool setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // None for a name the shaders lack or a texture not set in code.
  std::shared_ptr<Texture> texture(std::string_view property) const;

  // "Lit", "Unlit", "Transparent".
  static std::string_view shaderName(ShaderKind shader);
  static std::optional<ShaderKind> parseShader(std::string_view name);
};

}  // namespace sl
