#pragma once
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Engine.h"

namespace sl {

class BodyPartDamage;
class Damageable;
class GameObject;
class PlayerBody;
class PlayerRelocation;
struct HitRecord;

// The places where the character framework calls into the game, one engine's worth: the game
// fills them (its start-up fills through fillEveryEngine, its components while they live) and
// the framework calls through them; an empty one is skipped. A new engine starts from the
// start-up fills alone, so nothing one engine's components set reaches the next.
class GameHooks : public EngineService {
public:
  static constexpr ServicePhase phase = ServicePhase::Hooks;
  explicit GameHooks(Engine&);

  using Fill = void (*)(GameHooks&);
  // Registered at start-up, once each however often it is asked: what every engine's hooks
  // start with. Registration is for start-up only, never while an engine runs.
  static void fillEveryEngine(Fill fill);

  // Every death of a non-player character: called once per character, before the death handling.
  std::function<void(Damageable&)> killReport;
  // At the end of the player's death handler.
  std::function<void(PlayerBody&)> deathReport;
  // Whoever follows the player (the player camera) hears of each relocation here, so that it
  // does not glide there.
  std::function<void(PlayerRelocation&)> relocationReport;

  // The soldiers' side of "Use". commandNpc gets the object hit at the view's centre and
  // returns whether it belonged to a soldier (then no move order is given); moveOrder gets a
  // point of the world.
  struct UseOrders {
    std::function<bool(GameObject& aimedAt)> commandNpc;
    std::function<void(const glm::vec3& point)> moveOrder;
  };
  UseOrders useOrders;

  // The bullet camera's side of a hit on a character: whether this body-part hit (as the shot
  // deals it, before the part's multiplier) is to be replayed, and the start of the replay
  // (from, to, rotation). A replayed hit's body-part damage and impact wait for
  // Weapon::applyDeferredHit.
  struct BulletReplay {
    std::function<bool(const BodyPartDamage& part, const HitRecord& hit)> armed;
    std::function<void(const glm::vec3& from, const glm::vec3& to, const glm::quat& rotation)> fire;
  };
  BulletReplay bulletReplay;

private:
  static std::vector<Fill>& fills();
};

// The current engine's hooks.
inline GameHooks& gameHooks() { return Engine::current().service<GameHooks>(); }

}  // namespace sl
