#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ExecutionOrder.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {

class WeaponInventory;

// The player as the rest of the game sees it: whether it aims, where its weapons are, and what
// a press of "Use" does. "Zoom" toggles aiming; a reload ends it. "Use" looks along the view's
// centre: an ammunition box within its reach refills the weapons, a friendly soldier there is
// given its use command, any other point of the world is where the player's followers are
// ordered to go. Hit points and death are PlayerBody's.
class PlayerCharacter : public Component {
public:
  // Aiming is decided before the body moves (sprinting is refused while aiming).
  static constexpr int executionOrder = ExecutionOrder::look;

  static void reflect(Reflect<PlayerCharacter>& r) {
    r.field("removeFromRoot", &PlayerCharacter::removeFromRoot)
        .field("weaponHolder", &PlayerCharacter::weaponHolder)
        .field("viewObject", &PlayerCharacter::viewObject)
        .field("useRange", &PlayerCharacter::useRange)
        .nonNegative()
        .field("useMask", &PlayerCharacter::useMask)
        .runtimeField("aiming", &PlayerCharacter::aiming);
  }

  // Set: the player object is normally a root object; clear: it sits under the body movement's
  // main object. The player camera follows with its lag only while the player is in that place.
  bool removeFromRoot = false;
  // The object whose children are the player's weapons.
  Ref<GameObject> weaponHolder;
  // Whose forward axis is the view's centre for "Use"; none: the main camera.
  Ref<GameObject> viewObject;
  float useRange = 60.f;
  std::uint32_t useMask = kAllLayers;

  bool aiming = false;

  // The inventory under the weapon holder, or none.
  WeaponInventory* weaponInventory() const;

  void onUpdate() override;

private:
  void use();
};

}  // namespace sl
