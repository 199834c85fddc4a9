#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Template.h"
#include "platform/fps/BodyMovement.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerLook.h"
#include "platform/render/CharacterModel.h"
#include "player/CameraControl.h"

namespace sl {

// The player's body as the third person shows it: the selected character's model under the
// player object, in that character's colours, posed by what the body does (standing, walking,
// running, dead) and turned where the player looks. Hidden in first person, where the camera
// sits inside its head. On the player object.
class PlayerModel : public Component {
public:
  static void reflect(Reflect<PlayerModel>& r) {
    r.field("characterTemplates", &PlayerModel::characterTemplates)
        .field("cameraControl", &PlayerModel::cameraControl)
        .runtimeField("model", &PlayerModel::model);
  }

  // The characters' models in the character list's order: the one of "SelectedCharacter"
  // gives the model's colours.
  std::vector<Template> characterTemplates;
  // Whose third person shows the model; none: the main camera's.
  Ref<CameraControl> cameraControl;
  Ref<CharacterModel> model;

  void onStart() override;
  void onLateUpdate() override;

private:
  PoseState poseNow() const;

  Ref<BodyMovement> body_;
  Ref<PlayerBody> health_;
  Ref<PlayerLook> look_;
  PoseState shown_ = PoseState::Idle;
};

}  // namespace sl
