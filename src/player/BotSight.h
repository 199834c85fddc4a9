#pragma once
#include <cstdint>
#include <vector>

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Ref.h"
#include "platform/fps/NpcAgent.h"

namespace sl {

class BodyPartDamage;
class Camera;
class GameObject;
class NpcRegistry;

// What the bot's eyes give it: the hostile soldiers that the player's camera shows now. A
// soldier counts only while one of its hit colliders is on the screen, big enough to make out,
// and the first thing a ray from the view meets on the way to it is that soldier; a soldier not
// yet released is inactive and never in the registry, so it is never seen.
class BotSight {
public:
  struct Part {
    glm::vec3 point{0.f};
    // Half the part's width, the room a shot has.
    float radius = 0.f;
    // How much a hit there counts against the soldier's hit points.
    float multiplier = 1.f;
    bool head = false;
  };
  struct Sighting {
    Ref<NpcAgent> agent;
    // The hit colliders a ray from the view reaches, head first.
    std::vector<Part> parts;
    float distance = 0.f;
  };

  // `self`: the player object, whose own colliders round the eye never hide anything.
  BotSight(const Camera& view, glm::ivec2 screenSize, const GameObject* self, std::uint32_t mask, float range);

  // The soldiers of `registry` in sight. Every part in sight is listed for `focus`, the soldier
  // being fought; the others list only the part the whole list would start with, all that
  // picking a target needs.
  std::vector<Sighting> look(const NpcRegistry& registry, const NpcAgent* focus) const;
  // Whether the ray from the view to `point` reaches the soldier first.
  bool reaches(const glm::vec3& point, const GameObject& soldier) const;
  // Where `point` falls on the screen, -1 to 1 across each axis; false behind the view.
  bool onScreen(const glm::vec3& point, glm::vec2& where) const;

  // The player's side: soldiers of the factions hostile to it are the ones looked for.
  static constexpr int kPlayerFaction = 1;
  // A soldier this many pixels tall or less is a speck nobody picks out.
  static constexpr float kSmallestPixels = 6.f;

private:
  std::optional<Part> inSight(const BodyPartDamage& part, const GameObject& soldier) const;
  // How far a soldier worth looking at is: awake, hostile, alive, in range and tall enough on screen.
  std::optional<float> lookableDistance(const NpcAgent& agent) const;
  // Every part in sight, heads first (every), or only the one such a list would start with.
  std::vector<Part> partsInSight(GameObject& soldier, bool every) const;

  const Camera& view_;
  glm::mat4 viewProjection_;
  glm::ivec2 screenSize_;
  const GameObject* self_;
  std::uint32_t mask_;
  float range_;
};

}  // namespace sl
