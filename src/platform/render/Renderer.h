#pragma once
#include <compare>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/TextureLibrary.h"

namespace sl {

class Frustum;

// The forward renderer: draws what one camera sees, batching copies of a mesh that share shader
// and texture into one instanced draw. Needs a current GL context (a Window).
class Renderer {
public:
  // The sun's shadow map fits its size to the views drawn, up to `maxShadowMapSize` texels a side.
  explicit Renderer(TextureLibrary& textures, int maxShadowMapSize = 2048);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the items on layers in the camera's culling mask into the camera's target, or into the
  // window's default framebuffer of `screenSize` pixels.
  void render(const CameraView& camera, std::span<const DrawItem> items, const SceneLighting& lighting,
              glm::ivec2 screenSize);

  // Clears the window's whole default framebuffer to black.
  void clearScreen(glm::ivec2 screenSize);
  // Clears a target texture's colour to black and its depth.
  void clearTarget(RenderTexture& target);

  // Draw calls issued since the previous call.
  int takeDrawCalls();

  BuiltinShaders& shaders() { return shaders_; }
  TextureLibrary& textures() { return textures_; }

private:
  struct Entry {
    const DrawItem* item;
    // The item's mesh, or a coarser version of it when it covers few pixels.
    Mesh* mesh;
    Texture* texture;
    float depth;
  };
  struct Batch {
    Mesh* mesh;
    ShaderKind shader;
    Texture* texture;
    int first;
    int count;
    float nearest;  // view depth of its first copy
  };

  // A caster as the shadow map last saw it: which renderer, its placement's version, its mesh.
  struct CasterPlacement {
    const void* source;
    std::uint64_t placement;
    const Mesh* mesh;
    auto operator<=>(const CasterPlacement&) const = default;
  };
  // Fewer casters than this are drawn afresh each time: too few to be worth keeping a layer for
  // (the weapon camera's).
  static constexpr std::size_t kKeptShadowCasters = 16;

  Texture* resolveTexture(const Material& material, const RenderTexture* target);
  void drawCasters(std::vector<Entry>& casters);
  void batch(const std::vector<Entry>& entries, bool mergeShaders);
  // False when no caster's shadow can fall into the view, and so no map was drawn.
  bool drawShadows(const CameraView& camera, const Frustum& view, std::span<const DrawItem> items,
                   const SceneLighting& lighting, int viewHeight);
  void clear(const CameraView& camera);
  void drawSky(const CameraView& camera, const SceneLighting& lighting, float aspect);
  void prepare(ShaderProgram& program, const CameraView& camera, const glm::mat4& viewProjection,
               const SceneLighting& lighting, bool shadowsOn);
  void drawBatches(std::size_t from, std::size_t to, const CameraView& camera, const glm::mat4& viewProjection,
                   const SceneLighting& lighting, bool shadowsOn);
  void upload();

  TextureLibrary& textures_;
  BuiltinShaders shaders_;
  static constexpr int kSmallestShadowMap = 256;
  ShadowMap shadowMap_;
  int maxShadowMapSize_;
  unsigned emptyVao_ = 0;
  std::uint32_t generation_ = 0;
  int drawCalls_ = 0;

  std::vector<Entry> opaque_, transparent_, casters_, still_, moving_;
  std::vector<CasterPlacement> lastPlacements_;   // every caster of the last kept-layer pass, sorted
  std::vector<CasterPlacement> stillPlacements_;  // what the still layer holds, sorted
  glm::mat4 stillLight_{0.f};
  std::vector<InstanceData> instances_;
  std::vector<Batch> batches_;
};

}  // namespace sl
