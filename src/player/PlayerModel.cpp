/*
 * Builds the character model once at start and keeps it in step with the player after that. The
 * start step creates a hidden child object and copies the colours from the selected template; each
 * late update then shows or hides it, turns it and passes on the pose worked out from health and
 * movement.
 */
#include "player/PlayerModel.h"

#include <string>

#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"

namespace sl {

void PlayerModel::onStart() {
  body_ = getComponent<BodyMovement>();
  health_ = getComponent<PlayerBody>();
  look_ = findObjectOfType<PlayerLook>();
  if (!cameraControl)
    if (Camera* main = Camera::main()) cameraControl = main->getComponent<CameraControl>();

  GameObject* object = gameObject().engine()->createObject("model");
  // Stays inactive until a late update finds the third person on, so it can't flash up in first
  // person.
  object->setActive(false);
  object->transform().setParent(&transform(), false);
  model = object->addComponent<CharacterModel>();

  const int selected = GlobalValue::SelectedCharacter();
  if (selected < 0 || selected >= static_cast<int>(characterTemplates.size())) {
    Log::warning("PlayerModel on \"" + name() + "\": no character " + std::to_string(selected) + " among its " +
                 std::to_string(characterTemplates.size()) + " models; the third person shows the default soldier");
    // The model exists by now, so it still shows and moves, in its default colours.
    return;
  }
  const GameObject* prototype = characterTemplates[selected].prototype();
  if (const CharacterModel* look = prototype ? prototype->getComponent<CharacterModel>() : nullptr) {
    model->uniformColor = look->uniformColor;
    model->helmetColor = look->helmetColor;
    model->gearColor = look->gearColor;
    model->skinColor = look->skinColor;
    model->weaponColor = look->weaponColor;
  }
}

PoseState PlayerModel::poseNow() const {
  // Tested before movement, so a player killed while running is dead, not running.
  if (health_ && health_->hitPoints <= 0.f) return PoseState::Dead;
  if (!body_ || !body_->moving) return PoseState::Idle;
  return body_->sprinting ? PoseState::Run : PoseState::Walk;
}

void PlayerModel::onLateUpdate() {
  if (!model) return;
  const bool shown = cameraControl && cameraControl->thirdPersonActive;
  GameObject& object = model->gameObject();
  if (object.activeSelf() != shown) object.setActive(shown);
  // A hidden model isn't turned or posed; shown_ keeps the last pose sent, so a change made
  // meanwhile is caught when the model shows again.
  if (!shown) return;
  if (look_) object.transform().setRotation(math::angleAxis(look_->yaw, math::kUp));
  const PoseState pose = poseNow();
  if (pose != shown_) {
    model->setPose(pose, 0.f);
    shown_ = pose;
  }
}

}  // namespace sl
