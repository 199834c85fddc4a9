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

void ShadowMap::destroy() {
  if (texture_ && generation_ == GpuContext::generation()) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
  }
  texture_ = framebuffer_ = 0;
}

void ShadowMap::resize(int size) {
  if (size == size_) return;
  destroy();
  size_ = size;
}

void ShadowMap::create() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits part the light's depth range (three shadow distances) into steps of millimetres, finer
  // than the depth bias, and halve what each lookup reads next to 24 bits.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  // Linear filtering on a comparison texture gives bilinear percentage-closer filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("shadow map: framebuffer incomplete (status " + std::to_string(status) + ")");
  generation_ = GpuContext::generation();
}

void ShadowMap::aim(glm::vec3 lightDirection, glm::vec3 cameraPosition, glm::vec3 cameraForward,
                    float distance) {
  const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Rotation only; the box is placed in light space so its centre can be snapped to texels.
  const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.f), lightDirection, up);
  const float half = distance * 0.5f;
  texelWorldSize_ = distance / float(size_);
  glm::vec3 centre = glm::vec3(lightView * glm::vec4(cameraPosition + cameraForward * half, 1.f));
  centre.x = std::floor(centre.x / texelWorldSize_) * texelWorldSize_;
  centre.y = std::floor(centre.y / texelWorldSize_) * texelWorldSize_;
  // Depth reaches well behind the box so tall casters outside it still throw shadows into it.
  const glm::mat4 projection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half,
                                               centre.y + half, centre.z - distance * 2.f, centre.z + distance);
  lightViewProjection_ = projection * lightView;
}

glm::mat4 ShadowMap::lookupMatrix() const {
  const glm::mat4 toUnit = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  return toUnit * lightViewProjection_;
}

void ShadowMap::beginPass() {
  if (!texture_ || generation_ != GpuContext::generation()) create();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::bindTexture(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace sl
