/*
 * Uploads an image to a GL texture the first time it is bound. The pixels stay in image_ after the
 * upload, so bind() can make the texture again when the context generation changes.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include "platform/render/GpuContext.h"

namespace sl {

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), width_(image.width()), height_(image.height()), image_(std::move(image)) {
  // GL's first row is the bottom one.
  image_.flipRows();
}

Texture::Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() {
  if (created()) glDeleteTextures(1, &texture_);
}

// A nonzero name is not enough: one from an earlier context generation counts as not created, so
// it is neither bound nor deleted.
bool Texture::created() const { return texture_ && generation_ == GpuContext::generation(); }

void Texture::bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (!created()) {
    glGenTextures(1, &texture_);
    generation_ = GpuContext::generation();
    // create() works on whichever texture is bound to the active unit, so the new name is bound
    // first.
    glBindTexture(GL_TEXTURE_2D, texture_);
    create();
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void Texture::create() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.data());
  // A single texel looks the same unfiltered, and the software renderer then samples it far faster.
  const bool plain = width_ == 1 && height_ == 1;
  // The mipmapped minifying filter needs the full chain of levels, or the texture is incomplete;
  // GL_NEAREST needs just the base level.
  if (!plain) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, plain ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, plain ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace sl
