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

  // Two layers: the still one holds the casters that did not move, kept from frame to frame; the
  // frame's one is the still layer with the moving casters drawn over it. Each pass binds its
  // layer's depth target and makes it the one lookups read; the caller draws casters and rebinds
  // its own target.
  // Clears the still layer.
  void beginStillPass();
  // Starts the frame's layer as a copy of the still one (or cleared, without `overStill`).
  void beginMovingPass(bool overStill);
  // Whether the GL context can copy one layer into the other (desktop GL 4.3 or OpenGL ES 3.2, or
  // their copy-image extensions); without, every pass draws all its casters.
  static bool layersCopyable();
  // Lookups read the still layer as it stands: nothing moved.
  void useStillLayer() { current_ = kStill; }
  // Whether the still layer holds what the last still pass drew (false once the map was made
  // anew, at another size or in another GL context).
  bool stillLayerKept() const { return stillKept_ && layers_[kStill].texture && generation_ == currentGeneration(); }
  void bindTexture(int unit);

private:
  struct Layer {
    unsigned texture = 0;
    unsigned framebuffer = 0;
  };
  static constexpr int kStill = 0;
  static constexpr int kFrame = 1;
  static std::uint32_t currentGeneration();
  void create();
  void createLayer(Layer& layer);
  void bindLayer(int layer);
  void destroy();

  int size_;
  Layer layers_[2];
  int current_ = kFrame;
  bool stillKept_ = false;
  std::uint32_t generation_ = 0;
  glm::mat4 lightViewProjection_{1.f};
  float texelWorldSize_ = 0;
};

}  // namespace sl
