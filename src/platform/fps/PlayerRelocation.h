#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

// Puts the player somewhere at once (a level's start): the body arrives at rest with no fall
// counted, the view faces the new heading, and whoever follows the player (the player camera)
// hears of it through the game hooks' relocation report so that it does not glide there.
class PlayerRelocation : public Component {
public:
  static void reflect(Reflect<PlayerRelocation>& r) { r.runtimeField("movedTime", &PlayerRelocation::movedTime); }

  // Game time of the latest move; none yet: far in the past.
  float movedTime = -1e9f;

  void moveTo(const glm::vec3& position, const glm::quat& rotation);
};

}  // namespace sl
