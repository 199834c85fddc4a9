#pragma once
#include <cstdint>
#include <string>

#include "platform/render/Image.h"

namespace sl {

// A 2D RGBA texture. Pixels stay in main memory until the first bind, so textures can be made
// headless; an image's top row shows at v = 1, as UVs expect.
class Texture {
public:
  Texture(std::string name, Image image);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Binds to texture unit `unit`, uploading or creating the GL texture first.
  void bind(int unit);

protected:
  Texture(std::string name, int width, int height);
  // Creates the GL texture (already bound to GL_TEXTURE_2D) with its storage and filtering.
  virtual void create();
  bool created() const;

  unsigned texture_ = 0;
  std::uint32_t generation_ = 0;

private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  Image image_;
};

}  // namespace sl
