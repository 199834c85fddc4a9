/*
 * Keeps two depth textures of equal size, each with its own framebuffer, and computes the matrices
 * that place the light's box. The begin passes go through bindLayer(), which makes both layers
 * when they are missing or belong to another GL context, and records which one bindTexture() will
 * hand to lookups. A resize just frees the layers, leaving the next pass to make them.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "platform/render/GpuContext.h"

namespace sl {

ShadowMap::ShadowMap(int size) : size_(size) {}

ShadowMap::~ShadowMap() { destroy(); }

std::uint32_t ShadowMap::currentGeneration() { return GpuContext::generation(); }

// GL names are deleted only in the context generation that made them, but the fields are zeroed
// either way, which is what makes bindLayer() create new layers.
void ShadowMap::destroy() {
  if (generation_ == GpuContext::generation()) {
    for (Layer& layer : layers_) {
      if (!layer.texture) continue;
      glDeleteFramebuffers(1, &layer.framebuffer);
      glDeleteTextures(1, &layer.texture);
    }
  }
  for (Layer& layer : layers_) layer = {};
  stillKept_ = false;
}

void ShadowMap::resize(int size) {
  // Returning early for an unchanged size lets the still layer survive repeated calls.
  if (size == size_) return;
  destroy();
  size_ = size;
}

void ShadowMap::create() {
  for (Layer& layer : layers_) createLayer(layer);
  generation_ = GpuContext::generation();
  stillKept_ = false;
}

void ShadowMap::createLayer(Layer& layer) {
  glGenTextures(1, &layer.texture);
  glBindTexture(GL_TEXTURE_2D, layer.texture);
  // 16 bits part the light's depth range (three shadow distances) into steps of millimetres, finer
  // than the depth bias, and halve what each lookup reads next to 24 bits.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering on a comparison texture gives bilinear percentage-closer filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup yields the result of comparing its reference depth with the stored one: 1 where the
  // reference is less or equal, so lit, and 0 where something nearer the light was drawn.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

  glGenFramebuffers(1, &layer.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
  // There is no colour attachment, so drawing and reading colour are switched off; desktop GL 3.3
  // would otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("shadow map: framebuffer incomplete (status " + std::to_string(status) + ")");
}

void ShadowMap::aim(glm::vec3 lightDirection, glm::vec3 cameraPosition, glm::vec3 cameraForward, float distance) {
  // A light pointing almost straight up or down is nearly parallel to the y axis, and lookAtLH
  // would then have no usable sideways axis, so z serves as up.
  const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Rotation only; the box is placed in light space so its centre can be snapped to texels.
  const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.f), lightDirection, up);
  const float half = distance * 0.5f;
  texelWorldSize_ = distance / float(size_);
  glm::vec3 centre = glm::vec3(lightView * glm::vec4(cameraPosition + cameraForward * half, 1.f));
  // With a distance of 64 and 256 texels a side, a texel is 0.25 wide, and centres from 10.5 up to
  // just under 10.75 all become 10.5. The box thus moves in whole texels.
  centre.x = std::floor(centre.x / texelWorldSize_) * texelWorldSize_;
  centre.y = std::floor(centre.y / texelWorldSize_) * texelWorldSize_;
  // Depth reaches well behind the box so tall casters outside it still throw shadows into it.
  const glm::mat4 projection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                               centre.z - distance * 2.f, centre.z + distance);
  lightViewProjection_ = projection * lightView;
}

glm::mat4 ShadowMap::lookupMatrix() const {
  // The scale applies first, then the shift: clip -1 becomes -0.5 and then 0, while 1 becomes 0.5
  // and then 1.
  const glm::mat4 toUnit =
      glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  return toUnit * lightViewProjection_;
}

bool ShadowMap::layersCopyable() {
  // The answer is shared by all maps and asked again only when the context generation changes.
  static std::uint32_t askedIn = 0;
  static bool copyable = false;
  if (askedIn != GpuContext::generation()) {
    copyable = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")
                                     : epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image");
    askedIn = GpuContext::generation();
  }
  return copyable;
}

void ShadowMap::bindLayer(int layer) {
  if (!layers_[layer].texture || generation_ != GpuContext::generation()) create();
  glBindFramebuffer(GL_FRAMEBUFFER, layers_[layer].framebuffer);
  glViewport(0, 0, size_, size_);
  // glClear obeys both the scissor box and the depth mask, so either one left over from earlier
  // drawing could keep the layer from being fully cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  current_ = layer;
}

void ShadowMap::beginStillPass() {
  bindLayer(kStill);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Set after bindLayer(), since creating the layers there resets the flag.
  stillKept_ = true;
}

void ShadowMap::beginMovingPass(bool overStill) {
  bindLayer(kFrame);
  // Tested after bindLayer() for the same reason: freshly made layers hold nothing to copy. The
  // copy needs a context for which layersCopyable() is true, which is not checked here. It
  // replaces every texel, so no clear is needed.
  if (overStill && stillKept_) {
    // A copy of the texels, far cheaper for a software renderer than drawing the casters again.
    glCopyImageSubData(layers_[kStill].texture, GL_TEXTURE_2D, 0, 0, 0, 0, layers_[kFrame].texture, GL_TEXTURE_2D, 0, 0,
                       0, 0, size_, size_, 1);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// Binds the layer of the latest pass, or the still one after useStillLayer(), and leaves `unit` as
// the active texture unit.
void ShadowMap::bindTexture(int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, layers_[current_].texture);
}

}  // namespace sl
