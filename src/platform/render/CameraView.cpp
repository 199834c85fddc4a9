#include "platform/render/CameraView.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

glm::mat4 CameraView::view() const {
  // The inverse of the camera's rigid placement; scale on camera objects is ignored.
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
  return glm::translate(inverseRotation, -position);
}

glm::mat4 CameraView::projection(float aspect) const {
  // Settings that make no picture (a zoom slider at 0, a near plane at 0 that squeezes every
  // depth into one) are taken at the nearest that does.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.f);
  const float near = std::max(nearClip, 1e-3f);
  const float far = std::max(farClip, near * 1.001f);
  // Left-handed view space (+z forward) into OpenGL's -1..1 depth range.
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, near, far);
}

}  // namespace sl
