#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace sl {

class CameraControl;

// The selected character's model on the player, shown while the player camera is in third
// person and hidden in first person (the camera would sit inside its head). It wears the skin
// colour chosen for that character on the selection screen, turns with the view's yaw and walks
// or runs with the body's speed, carrying its own rifle while the first-person weapon camera is
// off. The selection screen's collider is taken off it, so it never stops a shot or the camera.
class ThirdPersonBody : public Component {
public:
  static void reflect(Reflect<ThirdPersonBody>& r);

  // Horizontal speeds (units per second) from which the model walks and runs.
  static constexpr float kWalkSpeed = 0.3f;
  static constexpr float kRunSpeed = 4.5f;

  Ref<CameraControl> cameraControl;
  // The characters' models in the character list's order: "SelectedCharacter" picks one.
  std::vector<Template> characterModels;
  Ref<GameObject> body;

  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace sl
