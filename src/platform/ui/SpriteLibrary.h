#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/vec4.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/SpriteCells.h"

namespace sl {

// A UI picture on the GPU. Made by the sprite library only.
class Sprite : public Texture {
public:
  Sprite(std::string name, Image image, std::optional<glm::vec4> border);

  // The GL texture, uploaded on first use; needs the window's context.
  unsigned handle();
  // What fills the rest of the rectangle when the picture keeps its aspect (the scope's black);
  // none leaves it empty.
  const std::optional<glm::vec4>& border() const { return border_; }
  const SpriteCells& cells() const { return cells_; }
  // Every texel fully opaque: drawn untinted by transparency it needs no blending.
  bool opaque() const { return opaque_; }

protected:
  // Edges clamp rather than repeat, so a picture's border does not bleed onto the other side.
  void create() override;

private:
  std::optional<glm::vec4> border_;
  SpriteCells cells_;
  bool opaque_ = true;
};

// UI pictures by name: the ones made in code (ProceduralSprites), else <directory>/NAME.png,
// else the build's generated NAME.png, decoded once. A missing or broken file costs one
// warning and reads as none afterwards.
class SpriteLibrary {
public:
  explicit SpriteLibrary(std::filesystem::path directory);

  std::shared_ptr<Sprite> find(const std::string& name);
  // Whether find would have a picture of that name to decode (for content validation).
  static bool exists(const std::filesystem::path& directory, const std::string& name);

private:
  static std::filesystem::path fileOf(const std::filesystem::path& directory, const std::string& name);

  std::filesystem::path directory_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace sl
