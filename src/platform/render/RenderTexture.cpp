/*
 * Gives a texture a framebuffer, so that cameras can draw into it and materials can sample it. The
 * constructor only stores the settings; the first bindTarget(), read() or stretchOntoScreen() goes
 * through bind(), which leads to create(). These calls need a current GL context, and read() and
 * stretchOntoScreen() leave the window's framebuffer bound, whereas bindTarget() leaves this one
 * bound for drawing.
 */
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <cassert>
#include <stdexcept>

#include "platform/render/GpuContext.h"

namespace sl {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::move(name), width, height), depthBits_(depthBits) {
  assert(width > 0 && height > 0);
  assert(depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32);
}

RenderTexture::~RenderTexture() {
  // An object that was never used has no GL names to delete and may have lived without a context.
  if (!created()) return;
  glDeleteFramebuffers(1, &framebuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

void RenderTexture::create() {
  // Works on the texture bound at this moment, so texture_ must be bound on entry. The null
  // pointer reserves storage with undefined contents.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
  // incomplete and could not be sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // Cleared so that a texture without depth leaves the destructor no renderbuffer to delete.
  depthBuffer_ = 0;
  if (depthBits_ > 0) {
    const GLenum format = depthBits_ == 16   ? GL_DEPTH_COMPONENT16
                          : depthBits_ == 24 ? GL_DEPTH_COMPONENT24
                                             : GL_DEPTH_COMPONENT32F;
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width(), height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the check can throw, so a failure does not leave a broken framebuffer as the
  // draw target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("render texture \"" + name() + "\" " + std::to_string(width()) + "x" +
                             std::to_string(height()) + ": framebuffer incomplete (status " + std::to_string(status) +
                             ")");
}

void RenderTexture::bindTarget() {
  if (!created()) bind(0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width(), height());
}

Image RenderTexture::read() {
  bindTarget();
  Image image(width(), height());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL returns the bottom row first, while read() promises the top row first.
  image.flipRows();
  return image;
}

void RenderTexture::stretchOntoScreen(glm::ivec2 screenSize) {
  if (!created()) bind(0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor box also clips blits, so one left on from a camera's viewport would cut the
  // picture.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width(), height(), 0, 0, screenSize.x, screenSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sl
