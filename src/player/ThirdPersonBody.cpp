/*
 * Makes the selected character's model under the player at start, then in each late update matches
 * its visibility, heading and pose to the player camera and movement. Without a model for the
 * selected character, body stays empty and the late update leaves everything alone, the weapon
 * camera included.
 */
#include "player/ThirdPersonBody.h"

#include <glm/geometric.hpp>

#include "core/GlobalValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CharacterModel.h"
#include "player/CameraControl.h"
#include "showcase/SkinColors.h"

namespace sl {

void ThirdPersonBody::reflect(Reflect<ThirdPersonBody>& r) {
  r.field("cameraControl", &ThirdPersonBody::cameraControl)
      .field("characterModels", &ThirdPersonBody::characterModels)
      .runtimeField("body", &ThirdPersonBody::body);
}

void ThirdPersonBody::onStart() {
  const int character = GlobalValue::SelectedCharacter();
  if (character < 0 || character >= static_cast<int>(characterModels.size()) ||
      !characterModels[static_cast<size_t>(character)]) {
    Log::warning("ThirdPersonBody on \"" + gameObject().name() + "\": no model for character " +
                 std::to_string(character) + "; the third person shows no body");
    return;
  }
  body = instantiate(characterModels[static_cast<size_t>(character)], &transform());
  for (Collider* collider : body->getComponentsInChildren<Collider>(true)) Engine::current().destroy(collider);
  if (auto* skin = body->getComponentInChildren<SkinColors>(true)) skin->SelectColor(GlobalValue::SkinColor(character));
  // Starts hidden, so the first late update in third person sees a change and switches the weapon
  // camera off with it.
  body->setActive(false);
}

void ThirdPersonBody::onLateUpdate() {
  if (!body) return;
  const bool shown = cameraControl && cameraControl->inThirdPerson();
  if (body->activeSelf() != shown) {
    body->setActive(shown);
    // The body carries its own rifle: the first-person weapon would float in front of it.
    if (AimAndBob* bob = cameraControl ? cameraControl->weaponBob() : nullptr; bob && bob->weaponCamera)
      bob->weaponCamera->setEnabled(!shown);
  }
  // Past this point cameraControl is known to be set, because shown requires it.
  if (!shown) return;
  if (const PlayerLook* look = cameraControl->playerLook())
    body->transform().setRotation(math::fromEuler(0.f, look->yaw, 0.f));
  const BodyMovement* movement = cameraControl->playerMovement();
  if (auto* model = body->getComponent<CharacterModel>(); model && movement) {
    const glm::vec3 velocity = movement->velocity();
    // Vertical speed is left out, so a fall does not look like a run. A velocity of (3, -9, 4)
    // gives 5, which is above kRunSpeed.
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
    model->state = speed >= kRunSpeed ? PoseState::Run : speed >= kWalkSpeed ? PoseState::Walk : PoseState::Idle;
  }
}

}  // namespace sl
