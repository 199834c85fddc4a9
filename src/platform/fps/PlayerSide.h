#pragma once
#include <limits>

#include <glm/vec3.hpp>

namespace sl {

class Collider;
class Component;
class GameObject;

// What soldiers read of the player at one moment, gathered from the player's body movement,
// its weapon inventory and the weapon in hand. No player object: every player check is skipped.
struct PlayerSide {
  GameObject* player = nullptr;
  Collider* capsule = nullptr;  // none: the player cannot be heard, hunted or leaned at
  float capsuleHeight = 0.f;
  GameObject* leanObject = nullptr;
  Collider* leanCollider = nullptr;
  float leanAmount = 0.f;  // signed; leaning while its magnitude is above 0.1
  bool crouched = false;
  bool prone = false;
  bool sprinting = false;
  float dropTime = -std::numeric_limits<float>::infinity();
  Component* weapon = nullptr;  // the weapon in hand; none without inventory or weapon
  float firingStartTime = -std::numeric_limits<float>::infinity();
  bool silentWeapon = false;

  // From the player object and the weapon holder the player's view names; either may be none.
  static PlayerSide read(GameObject* player, GameObject* weaponHolder);

  // The target is the player's body or its lean object.
  bool isPlayerOrLean(const GameObject* object) const { return object && (object == player || object == leanObject); }
  // 0.25 of the capsule's height: where soldiers aim at and listen for the player.
  float eyeHeight() const { return 0.25f * capsuleHeight; }
};

}  // namespace sl
