#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

namespace sl {

// Turns a displayed model about its own vertical axis while the pointer, pressed on the object's
// collider, moves: right or up turns it one way, left or down the other.
class DragWeapon : public Component {
public:
  static void reflect(Reflect<DragWeapon>& r);

  // Degrees of turn per pixel; set before the first frame.
  float sensitivity = 0.4f;
  // Pointer position (pixels from the bottom-left, y up) at the previous step.
  glm::vec3 mouseReference{0.f};
  // Pointer movement since the previous step.
  glm::vec3 mouseOffset{0.f};
  // Euler angles applied this step; x and z stay 0.
  glm::vec3 rotation{0.f};
  bool isRotating = false;

  void onStart() override;
  void onUpdate() override;
};

}  // namespace sl
