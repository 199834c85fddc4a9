#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Ref.h"
#include "platform/fps/NpcAgent.h"
#include "platform/input/ButtonState.h"
#include "player/BotSight.h"

namespace sl {

class BodyMovement;
class Camera;
class Engine;
class NpcRegistry;
class PlayerBody;
class PlayerCharacter;
class PlayerLook;
class Weapon;
class WeaponInventory;

// What the bot learned and decided during one player's run: all of it goes back to these
// initialisers when a new player (a new level) comes or the bot starts, so a run plays the same
// whatever ran before it in the process.
struct BotRunState {
  std::vector<BotSight::Sighting> seen_;
  float nextGlance_ = 0.f;
  Ref<NpcAgent> target_;
  float reactAt_ = 0.f;
  float lastSeen_ = -1000.f;
  glm::vec3 lastSeenPoint_{0.f};
  glm::vec3 trackedPosition_{0.f};
  glm::vec3 velocity_{0.f};
  float lastZoomTap_ = -1000.f;
  float lastStanceTap_ = -1000.f;
  float lastReloadTap_ = -1000.f;
  float lastUseTap_ = -1000.f;
  std::uint64_t lastFireFrame_ = 0;
  // When the squeeze begun ends in a press; below 0, no squeeze.
  float squeezeEndsAt_ = -1.f;
  glm::vec3 squeezePoint_{0.f};
  float squeezeStartedAt_ = 0.f;

  bool homeKnown_ = false;
  float homeYaw_ = 0.f;
  int scanStep_ = 0;
  float dwellUntil_ = 0.f;
  float lookedAtHitTime_ = -1000.f;
  float shotAtTime_ = -1000.f;
  glm::vec3 shotAtFrom_{0.f};
  float fireLookUntil_ = 0.f;
  float sinceTarget_ = 0.f;

  float breathTakenAt_ = 0.f;
  float leanUntil_ = 0.f;
};

// A built-in player. It holds the same virtual buttons and axes a person does ("Mouse X", "Mouse
// Y", "Zoom", "Fire", "Reload", "Crouch", "Lean Left", "Lean Right"), set at the start of each
// frame before the input service applies them, and it knows only what the player's camera shows
// (BotSight, a glance every tenth of a second). A soldier it spots gets a reaction time before the
// hand moves; the view turns no faster than a hand moves a mouse and eases onto the aim point,
// leading a soldier on the move; it aims through the scope at the part worth most for the weapon's
// spread at that distance and decides to fire once the crosshair sits on it; the press reaches the
// trigger a human moment later, the hand held still meanwhile, so the scope's sway, the held
// breath and the weapon's own spread and kick decide the misses. With nobody in sight it looks where it was shot from,
// then sweeps the ground ahead of its start (every other round through the scope), now and then behind and steeply
// down. It ducks behind its perch's cover while it reloads and for a moment after each hit, takes
// on first a soldier it sees shooting at it, leans out after a soldier that stepped behind cover,
// and refills at the ammunition box beside its start when its reserve runs dry.

class Bot : public EngineService, private BotRunState {
public:
  static constexpr ServicePhase phase = ServicePhase::Autoplay;

  explicit Bot(Engine& engine);

  void setActive(bool active);
  bool active() const { return active_; }
  // The soldier it is fighting, or none.
  NpcAgent* target() const { return target_.get(); }

  // Human limits: how fast a hand moves the mouse (pixels of "Mouse X"/"Mouse Y" per second),
  // how quickly the view eases onto a point (per second), and the reaction time's range.
  static constexpr float kMaxPixelsPerSecond = 1400.f;
  static constexpr float kScanPixelsPerSecond = 320.f;
  static constexpr float kEaseRate = 7.f;
  static constexpr float kMinReaction = 0.3f;
  static constexpr float kMaxReaction = 0.55f;
  static constexpr float kGlanceSeconds = 0.1f;
  // From the decision to fire to the round leaving: a finger's squeeze, through which the view
  // drifts with the scope's sway.
  static constexpr float kMinSqueeze = 0.12f;
  static constexpr float kMaxSqueeze = 0.25f;
  // A long shot waits this long after the breath is taken, for the view to still.
  static constexpr float kBreathSettle = 0.5f;
  // A glance lists every part only of the soldier being fought; one newly picked is aimed at
  // only after a glance has seen it whole.
  static_assert(kMinReaction > kGlanceSeconds);

private:
  struct Player {
    Ref<PlayerCharacter> character;
    Ref<PlayerLook> look;
    Ref<PlayerBody> body;
    Ref<BodyMovement> movement;
    Ref<WeaponInventory> inventory;
    bool ready() const;
  };

  void beforeUpdate(Engine&) override;
  bool findPlayer();
  void reset();
  void letGo();
  void glance(const Camera& view, const Weapon& weapon);
  const BotSight::Sighting* sightingOf(const NpcAgent* agent) const;
  void chooseTarget(const Camera& view);
  void fight(const Camera& view, Weapon& weapon, float now);
  void scan(const Camera& view, const Weapon& weapon, float now);
  void keepStance(const Weapon& weapon, float now);
  bool wantsCover(const Weapon& weapon, float now) const;
  // Whether the soldier has fired at the player within its last two seconds, muzzle flash and
  // tracer in plain view for anyone who has it on the screen.
  bool shootingAtPlayer(const NpcAgent& agent, float now) const;
  // Notes the latest shot a soldier fired at the player, seen or not (its crack and tracer pass
  // by), and any soldier close enough to be heard.
  void noticeIncomingFire(float now);
  // With nobody being fought, turns to where the latest hit or shot came from and rests there;
  // returns whether the view is busy with it.
  bool lookAtIncomingFire(const Camera& view, const Weapon& weapon, float now);
  // Turns to a soldier in sight that is shooting while the one fought is not.
  void turnToShooter(float now);
  // Looks down at the box and presses "Use"; returns whether the hands are busy with it.
  bool resupply(const Camera& view, const Weapon& weapon, float now);
  void leanAfter(const Camera& view, float now);
  void holdBreathForLongShot(bool wanted, float now);
  // Whether a long shot's breath has been held long enough for the sway to still.
  bool breathSettled(float now) const;
  // Whether the crosshair sits close enough on the part for the decision to fire.
  static bool onPart(float error, float partRadius, float distance);
  // Starts the squeeze of the trigger on `point`, the part as led; the round goes when it ends
  // (squeezeTrigger).
  void decideToFire(const glm::vec3& point, float now);
  // While a squeeze runs the hand only carries the view along with the soldier's motion, the
  // sway drifting on as it will, and at its end "Fire" is pressed whatever the crosshair then
  // shows; returns whether a squeeze is running.
  bool squeezeTrigger(const Camera& view, const Weapon& weapon, float now);
  // Turns the view toward a world direction, at most maxPixels per second; returns the angle
  // (degrees) still to turn before this frame's turn.
  float steer(const Camera& view, const glm::vec3& direction, float maxPixels);
  // Degrees the view turns per pixel of "Mouse X"/"Mouse Y" at the present zoom.
  float degreesPerPixel() const;
  const BotSight::Part& aimPart(const BotSight::Sighting& seen, const Weapon& weapon) const;
  void tap(const char* button);
  void hold(const char* button, bool held, bool& state);

  Engine& engine_;
  InputHolder holder_;
  bool active_ = false;
  Player player_;
  Ref<NpcRegistry> registry_;

  bool leanLeft_ = false;
  bool leanRight_ = false;
  bool steady_ = false;
};

}  // namespace sl
