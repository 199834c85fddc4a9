#include "platform/render/CameraView.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sl {

glm::mat4 CameraView::view() const {
  // The inverse of the camera's rigid placement; scale on camera objects is ignored.
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
  return glm::translate(inverseRotation, -position);
}

glm::mat4 CameraView::projection(float aspect) const {
  // Left-handed view space (+z forward) into OpenGL's -1..1 depth range.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

}  // namespace sl
