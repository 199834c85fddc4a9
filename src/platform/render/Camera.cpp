/*
 * Turns a camera component into the CameraView that describes it for one frame, and keeps the
 * engine's RenderService informed of which cameras are enabled.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderService.h"

namespace sl {

void Camera::reflect(Reflect<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("clearMode", &Camera::clearMode)
      .field("clearColor", &Camera::clearColor)
      .field("viewport", &Camera::viewport)
      .field("targetTexture", &Camera::targetTexture);
}

CameraView Camera::view() const {
  CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClip;
  v.farClip = farClip;
  v.cullingMask = cullingMask;
  v.clearMode = clearMode;
  v.clearColor = clearColor;
  v.viewport = viewport;
  v.target = targetTexture;
  return v;
}

// Null when no engine is current, when it has no RenderService or when that service has no main
// camera, so callers must test the result.
Camera* Camera::main() {
  if (!Engine::hasCurrent()) return nullptr;
  RenderService* service = Engine::current().findService<RenderService>();
  return service ? service->mainCamera() : nullptr;
}

// The service is handed this raw pointer, so onDisable has to take it back out.
void Camera::onEnable() { gameObject().engine()->service<RenderService>().add(this); }
void Camera::onDisable() { gameObject().engine()->service<RenderService>().remove(this); }

}  // namespace sl
