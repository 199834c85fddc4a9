#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sl {

// The sun's depth picture of a square area around what a camera looks at.
class ShadowMap {
public:
  explicit ShadowMap(int size = 2048);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  int size() const { return size_; }
  // Texels along each side; a change makes a new depth target at the next pass.
  void resize(int size);

  // Aims the light's box: `distance` wide around the point `distance` / 2 in front of the
  // camera, snapped to whole texels so shadow edges hold still while the camera moves.
  void aim(glm::vec3 lightDirection, glm::vec3 cameraPosition, glm::vec3 cameraForward, float distance);
  // World to light clip space, for the depth pass.
  const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
  // World to shadow-map texture coordinates and depth (0..1), for lookups.
  glm::mat4 lookupMatrix() const;
  // World-space size of one texel.
  float texelWorldSize() const { return texelWorldSize_; }

  // Binds the depth target and clears it; the caller draws casters and rebinds its own target.
  void beginPass();
  void bindTexture(int unit);

private:
  void create();
  void destroy();

  int size_;
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  std::uint32_t generation_ = 0;
  glm::mat4 lightViewProjection_{1.f};
  float texelWorldSize_ = 0;
};

}  // namespace sl
