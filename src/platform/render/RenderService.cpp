/*
 * Keeps lists of the enabled render components and turns them into one picture per draw().
 * gather() flattens renderers and particles into items_, lighting() picks the light, and the
 * cameras then render those same items in two rounds: first those filming into textures, then
 * those for the window, by way of scaledScene_ when the render scale asks for it. While
 * interpolating, afterLateUpdate() records poses as a step ends, and gather() and viewOf() blend
 * them by blend_. The lists hold plain pointers, so a component must be removed before it is
 * destroyed.
 */
#include "platform/render/RenderService.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/engine/Content.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/Window.h"

namespace sl {
namespace {

template <class T>
void erase(std::vector<T*>& list, T* item) {
  // Keeps the order of the rest, which decides the front light and atmosphere and the order of
  // cameras of equal depth. An item not in the list changes nothing.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

RenderService::RenderService(Engine&) {}
// Defined here because the unique_ptr members need the complete Renderer and TextureLibrary types,
// which the header only declares.
RenderService::~RenderService() = default;

void RenderService::add(Camera* camera) { cameras_.push_back(camera); }
void RenderService::remove(Camera* camera) { erase(cameras_, camera); }
void RenderService::add(MeshRenderer* renderer) { meshRenderers_.push_back(renderer); }
void RenderService::remove(MeshRenderer* renderer) { erase(meshRenderers_, renderer); }
void RenderService::add(Particles* particles) { particles_.push_back(particles); }
void RenderService::remove(Particles* particles) { erase(particles_, particles); }
void RenderService::add(Light* light) { lights_.push_back(light); }
void RenderService::remove(Light* light) { erase(lights_, light); }
void RenderService::add(Atmosphere* atmosphere) { atmospheres_.push_back(atmosphere); }
void RenderService::remove(Atmosphere* atmosphere) { erase(atmospheres_, atmosphere); }

std::vector<Camera*> RenderService::camerasInDrawOrder() const {
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return order;
}

Camera* RenderService::mainCamera() const {
  // With several tagged cameras the one enabled first wins; with none the result is null, which
  // callers have to handle.
  for (Camera* camera : cameras_)
    if (camera->gameObject().compareTag("MainCamera")) return camera;
  return nullptr;
}

SceneLighting RenderService::lighting() const {
  SceneLighting lighting;
  if (!atmospheres_.empty()) atmospheres_.front()->apply(lighting);
  // Comes after the atmosphere, so the light's sun replaces any sun set there.
  if (!lights_.empty()) lighting.sun = lights_.front()->sun();
  return lighting;
}

void RenderService::setInterpolating(bool interpolating) {
  interpolating_ = interpolating;
  // Poses from before the switch must not be blended with those recorded after it.
  poses_.clear();
}

CameraView RenderService::viewOf(const Camera& camera) const {
  CameraView view = camera.view();
  if (interpolating_) poses_.blend(camera.transform(), blend_, view.position, view.rotation);
  return view;
}

void RenderService::afterLateUpdate(Engine&) {
  if (!interpolating_) return;
  for (const MeshRenderer* r : meshRenderers_) poses_.record(r->transform());
  for (const Camera* c : cameras_) poses_.record(c->transform());
  poses_.endStep();
}

void RenderService::gather() {
  items_.clear();
  items_.reserve(meshRenderers_.size());
  for (MeshRenderer* r : meshRenderers_) {
    DrawItem item;
    item.mesh = &r->meshData();
    // Items point into the renderers and at fallback_, so the list holds for the current draw and
    // is rebuilt by the next.
    item.material = r->sharedMaterial() ? r->sharedMaterial().get() : &fallback_;
    item.world = r->transform().localToWorld();
    item.layer = r->gameObject().layer();
    item.castShadows = r->castShadows;
    item.source = r;
    item.placement = r->transform().worldVersion();
    if (interpolating_) {
      const glm::mat4 shown = poses_.blend(r->transform(), blend_);
      // Between two steps a moving object shows somewhere new in each picture while its
      // transform stands still: a placement of this picture's own keeps it out of the kept
      // shadow layer.
      if (shown != item.world) item.placement = kBlendedPlacement | pictures_;
      item.world = shown;
    }
    items_.push_back(item);
  }
  // Squares face the main camera; other cameras (the scope's, the weapon's) look the same way.
  if (particles_.empty()) return;
  const Camera* main = mainCamera();
  // Without a main camera the squares get the identity rotation.
  const glm::quat facing = main ? main->transform().rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  for (Particles* p : particles_) p->appendDrawItems(items_, facing);
}

void RenderService::setRenderScale(float scale) {
  // NaN would pass through clamp, so a scale that is not finite falls back to full size.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kSmallestRenderScale, 1.f) : 1.f;
}

void RenderService::draw(Window& window) {
  // Counted before gather(), so blended placements made for this picture differ from the last
  // picture's.
  ++pictures_;
  if (!renderer_) {
    // The renderer keeps a reference to the library, so the library is made first; it is also
    // declared first, and so destroyed last.
    textures_ = std::make_unique<TextureLibrary>(Content::directory() / "textures");
    renderer_ = std::make_unique<Renderer>(*textures_);
  }
  gather();
  const SceneLighting light = lighting();
  const glm::ivec2 screen = window.drawableSize();
  // Parts of the window no camera covers show black rather than last frame's leftovers.
  renderer_->clearScreen(screen);
  // Cameras filming into textures go first, so this frame's pictures show on the materials
  // that use them.
  const std::vector<Camera*> order = camerasInDrawOrder();
  for (Camera* camera : order)
    if (camera->targetTexture) renderer_->render(viewOf(*camera), items_, light, screen);
  // A 1920 x 1080 window at scale 0.75 gives 1440 x 810. The lower bound of 1 keeps a window of no
  // size from asking for an empty texture, which RenderTexture asserts against.
  const glm::ivec2 scaled = glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(screen) * renderScale_)));
  if (scaled == screen) {
    scaledScene_.reset();
  } else if (!scaledScene_ || scaledScene_->width() != scaled.x || scaledScene_->height() != scaled.y) {
    scaledScene_ = std::make_shared<RenderTexture>(scaled.x, scaled.y, 24, "ScaledScene");
  }
  if (scaledScene_) renderer_->clearTarget(*scaledScene_);
  const Camera* main = mainCamera();
  for (Camera* camera : order) {
    if (camera->targetTexture) continue;
    // The override concerns the window's cameras alone: those with a target texture were drawn
    // from their own places in the first round.
    if (viewOverride_ && camera != main) continue;
    CameraView view = viewOf(*camera);
    if (viewOverride_) {
      view.position = viewOverride_->position;
      view.rotation = viewOverride_->rotation;
    }
    if (scaledScene_) view.target = scaledScene_;
    renderer_->render(view, items_, light, screen);
  }
  // Comes after the last window camera, because until then the window's framebuffer holds just the
  // black from clearScreen().
  if (scaledScene_) scaledScene_->stretchOntoScreen(screen);
  frameStats_.endFrame(renderer_->takeDrawCalls());
  if (frameStatsVisible_ && window.hasUi()) FrameStatsOverlay::draw(frameStats_);
}

}  // namespace sl
