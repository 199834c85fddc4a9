#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace sl {

// Textures by name: "bricks" is <directory>/bricks.png, decoded once and shared.
class TextureLibrary {
public:
  explicit TextureLibrary(std::filesystem::path directory);

  // None (after one warning naming the file and the reason) when the file is missing or broken.
  std::shared_ptr<Texture> find(const std::string& name);
  const std::filesystem::path& directory() const { return directory_; }

  // The 1 x 1 white texture that stands in for "no main texture".
  static std::shared_ptr<Texture> white();

private:
  std::filesystem::path directory_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace sl
