/*
 * Turns pointer drags into rotation: a press on this object starts a drag, and each update then
 * turns the object by the pointer movement since the previous one, until button 0 is up.
 */
#include "player/DragWeapon.h"

#include "platform/engine/Engine.h"
#include "platform/input/InputService.h"

namespace sl {

void DragWeapon::reflect(Reflect<DragWeapon>& r) {
  r.runtimeField("sensitivity", &DragWeapon::sensitivity)
      .runtimeField("mouseReference", &DragWeapon::mouseReference)
      .runtimeField("mouseOffset", &DragWeapon::mouseOffset)
      .runtimeField("rotation", &DragWeapon::rotation)
      .runtimeField("isRotating", &DragWeapon::isRotating);
}

void DragWeapon::onStart() {
  sensitivity = 0.4f;
  rotation = glm::vec3(0.f);
}

void DragWeapon::onUpdate() {
  const InputService& input = Engine::current().service<InputService>();
  const glm::vec3 pointer(input.pointer(), 0.f);
  if (input.pointerPressedOn() == &gameObject()) {
    isRotating = true;
    mouseReference = pointer;
  }
  if (isRotating && !input.mouseButton(0)) isRotating = false;
  if (!isRotating) return;
  mouseOffset = pointer - mouseReference;
  // Both directions add up: 10 pixels right and 5 up give -(10 + 5) * 0.4 = -6 degrees, while 10
  // right and 10 down cancel out.
  rotation.y = -(mouseOffset.x + mouseOffset.y) * sensitivity;
  transform().rotate(rotation);
  mouseReference = pointer;
}

}  // namespace sl
