#include "platform/render/TextureLibrary.h"

#include <stdexcept>

#include "platform/engine/Content.h"
#include "platform/engine/Log.h"

namespace sl {

TextureLibrary::TextureLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::shared_ptr<Texture> TextureLibrary::find(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  const std::filesystem::path path = directory_ / (name + ".png");
  try {
    // Names set in code get the same fence as those in content files.
    if (!Content::isSafeName(name))
      throw std::runtime_error("refused name: it must stay inside " + directory_.string());
    texture = std::make_shared<Texture>(name, Image::loadPng(path));
  } catch (const std::runtime_error& e) {
    // Remembered as missing, so a broken texture costs one warning rather than one per frame.
    Log::warning("Texture \"" + name + "\": " + e.what());
  }
  textures_.emplace(name, texture);
  return texture;
}

std::shared_ptr<Texture> TextureLibrary::white() {
  static const auto texture = std::make_shared<Texture>("White", Image(1, 1, {255, 255, 255, 255}));
  return texture;
}

}  // namespace sl
