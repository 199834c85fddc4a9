/*
 * Loads UI sprites by name and keeps them for the library's lifetime. find looks in its cache,
 * then tries the pictures made in code, then a PNG file, and caches whatever came out. exists
 * follows the same order without decoding, so a damaged file still counts as present.
 */
#include "platform/ui/SpriteLibrary.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "platform/engine/Content.h"
#include "platform/engine/Log.h"
#include "platform/ui/ProceduralSprites.h"

namespace sl {

Sprite::Sprite(std::string name, Image image, std::optional<glm::vec4> border)
    : Texture(std::move(name), image), border_(border), cells_(image) {
  const std::uint8_t* p = image.data();
  // Starts at the first alpha byte and steps a texel at a time, stopping at the first alpha below
  // 255.
  for (std::size_t i = 3, end = std::size_t(image.width()) * std::size_t(image.height()) * 4; i < end && opaque_;
       i += 4)
    opaque_ = p[i] == 255;
}

unsigned Sprite::handle() {
  // The bind comes first so that texture_ is read after the upload on first use.
  bind(0);
  return texture_;
}

void Sprite::create() {
  // The parameters below apply to the texture currently bound, so they rely on the base class
  // leaving the new one bound.
  Texture::create();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

SpriteLibrary::SpriteLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path SpriteLibrary::fileOf(const std::filesystem::path& directory, const std::string& name) {
  std::filesystem::path path = directory / (name + ".png");
  // Pictures painted by the build (the level buttons') come after the content folder's.
  std::filesystem::path generated = std::filesystem::path(SIGHTLINE_GENERATED_SPRITES_DIR) / (name + ".png");
  std::error_code error;
  // When neither file exists the content path is returned, so the failure is reported against that
  // folder. The error_code overloads keep a failed lookup from throwing.
  if (!std::filesystem::exists(path, error) && std::filesystem::exists(generated, error)) return generated;
  return path;
}

bool SpriteLibrary::exists(const std::filesystem::path& directory, const std::string& name) {
  if (ProceduralSprites::has(name)) return true;
  std::error_code error;
  return Content::isSafeName(name) && std::filesystem::is_regular_file(fileOf(directory, name), error);
}

std::shared_ptr<Sprite> SpriteLibrary::find(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (std::optional<Image> made = ProceduralSprites::make(name)) {
    std::optional<glm::vec4> border;
    if (name == "Scope") border = glm::vec4(0.f, 0.f, 0.f, 1.f);
    sprite = std::make_shared<Sprite>(name, std::move(*made), border);
  } else if (!Content::isSafeName(name)) {
    Log::warning("Sprite \"" + name + "\": not a name inside content/sprites");
  } else {
    try {
      sprite = std::make_shared<Sprite>(name, Image::loadPng(fileOf(directory_, name)), std::nullopt);
    } catch (const std::runtime_error& e) {
      Log::warning("Sprite \"" + name + "\": " + e.what());
    }
  }
  // A null sprite is cached as well: later calls return it without another warning, and a file
  // added meanwhile is not picked up.
  sprites_.emplace(name, sprite);
  return sprite;
}

}  // namespace sl
