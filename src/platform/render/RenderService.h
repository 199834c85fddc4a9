#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItem.h"
#include "platform/render/FrameStats.h"
#include "platform/render/Material.h"
#include "platform/render/PoseHistory.h"
#include "platform/render/SceneLighting.h"

namespace sl {

class Atmosphere;
class Camera;
class Engine;
class Light;
class MeshRenderer;
class Particles;
class Renderer;
class RenderTexture;
class TextureLibrary;
class Window;

// Draws an engine's scene: every enabled camera in depth order, with the first light and
// atmosphere. Components register themselves while enabled; headless, nothing is drawn and no
// GL is touched.
class RenderService : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Render;

  explicit RenderService(Engine& engine);
  ~RenderService() override;

  // Draws every enabled camera, lowest depth first (equal depths in the order they were
  // enabled; cameras with a target texture before those drawing to the window), then the
  // frame-time overlay when shown. Call between Window::beginFrame and
  // Window::endFrame, once per frame.
  void draw(Window& window);

  std::vector<Camera*> camerasInDrawOrder() const;
  Camera* mainCamera() const;
  SceneLighting lighting() const;

  // The share of the window's width and height the cameras drawing to the window draw at; their
  // picture is then stretched over the window (what is drawn after, such as the UI, keeps the
  // window's resolution). Clamped to kSmallestRenderScale..1; 1 draws straight into the window.
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float kSmallestRenderScale = 0.5f;

  FrameStats& frameStats() { return frameStats_; }
  bool frameStatsVisible() const { return frameStatsVisible_; }
  void setFrameStatsVisible(bool visible) { frameStatsVisible_ = visible; }
  void toggleFrameStats() { frameStatsVisible_ = !frameStatsVisible_; }

  // A window steps the simulation at a fixed rate and draws as often as it can: with this on,
  // each step's end keeps every drawn object's pose, and draws show the poses `alpha` of the
  // way from the previous step to the latest (setDrawBlend, 0 to 1).
  void setInterpolating(bool interpolating);
  bool interpolating() const { return interpolating_; }
  void setDrawBlend(float alpha) { blend_ = alpha; }
  void afterLateUpdate(Engine&) override;

  // A camera of no object's: while set, the main camera is drawn from this place instead of its
  // own and the cameras drawing over it (the weapon's) are left out. Nothing in the scene moves.
  struct ViewPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  void setViewOverride(std::optional<ViewPose> pose) { viewOverride_ = pose; }
  const std::optional<ViewPose>& viewOverride() const { return viewOverride_; }

  // Created by the first draw; none before (and always headless).
  Renderer* renderer() { return renderer_.get(); }

  // Called by the components as they are enabled and disabled.
  void add(Camera* camera);
  void remove(Camera* camera);
  void add(MeshRenderer* renderer);
  void remove(MeshRenderer* renderer);
  void add(Particles* particles);
  void remove(Particles* particles);
  void add(Light* light);
  void remove(Light* light);
  void add(Atmosphere* atmosphere);
  void remove(Atmosphere* atmosphere);

private:
  void gather();
  // The camera's view, placed between its last two steps' poses while interpolating.
  CameraView viewOf(const Camera& camera) const;

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<Particles*> particles_;
  std::vector<Light*> lights_;
  std::vector<Atmosphere*> atmospheres_;
  std::unique_ptr<TextureLibrary> textures_;
  std::unique_ptr<Renderer> renderer_;
  // What the window's cameras draw into while the render scale is below 1.
  std::shared_ptr<RenderTexture> scaledScene_;
  float renderScale_ = 1.f;
  std::vector<DrawItem> items_;
  Material fallback_{"Default", ShaderKind::Lit, glm::vec4(0.7f, 0.7f, 0.7f, 1.f)};
  FrameStats frameStats_;
  bool frameStatsVisible_ = false;
  PoseHistory poses_;
  bool interpolating_ = false;
  float blend_ = 1.f;
  std::optional<ViewPose> viewOverride_;
  // Pictures drawn, for placements that hold for one picture only.
  std::uint64_t pictures_ = 0;
  static constexpr std::uint64_t kBlendedPlacement = std::uint64_t{1} << 63;
};

}  // namespace sl
