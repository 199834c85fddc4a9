#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "npc/AIParameters.h"
#include "npc/FiringPosition.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/GameState.h"
#include "platform/engine/Reflect.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/PlayerSide.h"
#include "platform/physics/RaycastHit.h"

namespace sl {

class Animator;
class Collider;
class NavAgent;
class NpcAttack;
class NavPathfinder;
class NpcRegistry;

// A soldier's agent: where it goes, whom it targets, when it turns and when it fires. All of it
// runs as timed routines of this component: the spawn, one decision loop (watch, patrol or a
// hunter's attack), an attack with its shot sequence, turns, footsteps and the model's yaw.
// Decisions run in passes 0.3 s apart; per frame only the yaw, a footstep poll and a turn step.
class AI : public NpcAgent {
public:
  static void reflect(Reflect<AI>& r);

  // What a soldier's sight rays meet. Layers 0, 10, 11, 13 and 20: the default layer, the
  // level's solid layers (the player's capsule is on 11) and the NPC layer.
  static constexpr std::uint32_t kSearchMask = 1059841u;

  // Designer-set, one record per concern (faction, hearing, routes and the move-order clips are
  // in NpcAgent).
  AISpeeds speeds;
  AIModel model;
  AIBehaviour behaviour;
  AIRanges ranges;
  AIShotTimings shotTimings;
  AIFootsteps footsteps;
  AIVoice voice;
  AITaunts taunts;

  AI();

  // Lifecycle: enable-time set-up, then registration and the spawn roll.
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

  // Spawning and movement.
  Routine SpawnNPC();
  void TravelToPoint(glm::vec3 position);
  void SetSpeed(float speed);
  void InitializeAnim();
  Routine UpdateModelYaw();
  Routine PlayFootSteps();
  void ChangeFaction(int factionChange);

  // Watch, patrol and orders.
  Routine StandWatch();
  Routine Patrol();
  GameObject* PickNextWaypoint(int index);
  void GoToPosition(glm::vec3 position, bool runToPos) override;
  void CommandNPC() override;

  // Sight, hearing and the attack.
  void CanSeeTarget();
  Routine AttackTarget();
  void SearchTarget();
  Routine Shoot();
  Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);

  // Where the attack sends the soldier after its target: the target's own position, or the chosen
  // firing position while the target can neither be reached nor shot at from where it is.
  glm::vec3 pursuitPoint();
  // On its way to a chosen position, not yet there.
  bool headingForPosition() const;
  // Running a path that reaches the player it heard, not yet at its end.
  bool climbingToHeardPlayer() const;
  // Where it aims at and looks for its target: the target's eye point, or, standing at a chosen
  // position, the point of the target that position was chosen for seeing (a head over a parapet).
  glm::vec3 targetAimPoint() const;
  const FiringPosition& firingPosition() const { return firingPosition_; }
  // A crouching soldier's eye, as a share of its standing eye height.
  static constexpr float kCrouchedEyeShare = 0.6f;
  // The player's head, as a share of the capsule's height above its feet.
  static constexpr float kPlayerHeadShare = 0.9f;
  // Whether the mesh takes a soldier at `from` to a target at `goal`: it comes near the goal
  // within pathCap.
  static bool wayReaches(const NavPathfinder& paths, glm::vec3 from, glm::vec3 goal);
  // The longest way a soldier takes to reach, or to shoot at, a target at `goal`.
  static float pathCap(glm::vec3 from, glm::vec3 goal);
  // Down behind the cover of its firing position.
  bool crouched() const { return crouched_; }
  // The eye's height above the feet: eyeHeight, lower while crouched.
  float currentEyeHeight() const;

  // The sight test's rule for a line from `eye` to `aim` on the current target: the same rays
  // and the same reading of their hits, from wherever the eye is. False without a target.
  bool sightLineClear(glm::vec3 eye, glm::vec3 aim) const;

  // Degrees between the soldier's facing and its aim point, level.
  float facingError() const;
  // A shot may go at a target this far: nearer than the shooting range and faced within the
  // shooting angle.
  bool mayShoot(float distance) const;

  void startSpawn() override;
  void startTurn(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) override;

  const PlayerSide& playerSide() const override;
  // What the console's soldier report shows: whether its last sight test saw its target, and the
  // game time its alert runs out.
  bool seesTarget() const { return targetVisible; }
  // The range in use starts again from the designer's attack range (after that range changed).
  void resetAttackRange() { attackRangeAmt = ranges.attackRange; }
  float alertUntil() const { return timeout; }
  // One line a designer reads above the soldier: Watching, Patrolling, Attacking, ...
  const char* stateName() const;

  // The designers' view of every soldier's senses (the console's debug-ai), on for the run.
  struct RunState {
    bool debugView = false;
  };
  static bool& debugView() { return gameState<RunState>().debugView; }
  // The crouch behind cover (no ray), then the debug view when it is on.
  void onLateUpdate() override;

private:
  // Tests set up and read a moment of the decisions through this seam (tests/npc/AIProbe.h).
  friend class AIProbe;

  // Links found at run time.
  Ref<NavAgent> agent;
  Ref<Animator> AnimatorComponent;
  std::vector<Ref<Collider>> colliders;
  Ref<AudioSource> footstepsFx;
  Ref<GameObject> playerObj;
  Ref<GameObject> weaponObj;
  Ref<Component> WeaponComponent;
  Ref<NpcAttack> AttackComponent;
  Ref<GameObject> NPCMgrObj;
  Ref<NpcRegistry> RegistryComponent;

  // Run-time state (the rest is in NpcAgent).
  bool targetVisible = false;
  bool sightBlocked = false;
  bool pursueTarget = false;
  glm::vec3 targetPos{0.f};
  float targetDistance = 0.f;
  glm::vec3 targetDirection{0.f};
  std::vector<RaycastHit> hits;
  RaycastHit attackHit;
  bool heardTarget = false;
  float timeout = 0.f;
  float attackRangeAmt = 30.f;
  bool attackFinished = true;
  float spawnTime = 0.f;
  float speedAmt = 1.f;
  float lastRunTime = 0.f;
  float stepInterval = 0.f;
  float yawAmt = 0.f;
  glm::vec3 upVec{0.f, 1.f, 0.f};
  glm::vec3 startPosition{0.f};
  Ref<GameObject> curWayPoint;
  bool countBackwards = false;
  bool turning = false;
  bool collisionState = false;
  float lastTauntTime = 0.f;
  bool alertTaunt = false;
  float commandedTime = 0.f;
  float talkedTime = 0.f;
  int jokeCount = 0;
  float jokePlaying = 0.f;
  bool animInit = false;
  bool animInitialized = false;
  float shootAngle = 3.f;

  // Steps both decision loops share.
  void updateAttackRange();
  void ignorePlayerCollisions(const PlayerSide& side);
  bool wantsAttack() const;
  void searchRegistry(const PlayerSide& side);
  void stopMoving();
  void followThePlayer(bool initializeAnim);

  // Patrol steps. On reaching the waypoint, picks the next one; true when the patrol ends there.
  bool reachWaypoint(int index, glm::vec3 waypoint, float distance);
  // One pass's move: to the ordered place, after the player, or on to the waypoint; true when an
  // ordered move has arrived and the soldier stands watch there.
  bool walkPatrol(glm::vec3 waypoint);

  // Decisions run this far apart, seconds.
  static constexpr float kPassSeconds = 0.3f;
  // The wait that ends a decision pass: one frame while InitializeAnim's toggle is on (the walk
  // has just been asked for), else kPassSeconds.
  struct PassWait {
    bool oneFrame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
      if (oneFrame) NextFrame{}.await_suspend(h);
      else WaitSeconds{kPassSeconds}.await_suspend(h);
    }
    void await_resume() const noexcept {}
  };
  PassWait passWait() const { return {animInit}; }

  // Seconds after a level loads before an attack decides anything.
  static constexpr float kLevelSettleSeconds = 1.f;
  // Seconds after its spawn that a soldier sees nothing.
  static constexpr float kSightSettleSeconds = 1.f;
  // Seconds the player's shot stays heard, and after letting go of a dragged object that the
  // player's shots go unheard.
  static constexpr float kShotHeardSeconds = 2.f;
  static constexpr float kDropQuietSeconds = 2.5f;
  // Seconds a soldier that heard, saw or was hit by its target stays alert: it keeps searching,
  // sees behind it and watches a leaning head.
  static constexpr float kAlertSeconds = 6.f;
  // While alert after a hit, the attack range is this many times the designer's.
  static constexpr float kAlertRangeFactor = 6.f;
  // Below this dot product of its facing and the line to the player (about 117 degrees off), a
  // calm soldier does not see the player: the player is behind it.
  static constexpr float kBehindFacing = -0.45f;
  // A lean past this amount, seen from farther than this many units, shows the leaning head.
  static constexpr float kLeaningAmount = 0.1f;
  static constexpr float kLeanSightMinDistance = 2.f;
  // A shot counts as the soldier's attack this many seconds: it holds its attack pose and
  // others hear it.
  static constexpr float kAttackHoldSeconds = 2.f;
  // The random part of the pause after a shot, seconds.
  static constexpr float kShotPauseSpreadSeconds = 0.75f;
  // Degrees-per-second factor and seconds of the turn toward a target in shooting range.
  static constexpr float kAimTurnSpeed = 20.f;
  static constexpr float kAimTurnSeconds = 2.f;

  // The attack's steps (AIAttack.cpp).
  bool attackLost();
  void tauntOrAlert(float now);
  // Runs after the target; false when the attack has no target left.
  bool pursue(const PlayerSide& side, float distance);
  void runAfterTarget();
  // The target is in sight: turn to it within shooting range, else close in.
  void engage(float distance);
  void halt(bool dropTarget);
  // Out of sight: false once the alert has run out and the attack ends.
  bool keepSearching();

  // The sight test's steps (AISight.cpp).
  bool forgetVanishedTarget();
  bool hearShot(const PlayerSide& side, float distance, float now);
  void followLean(const PlayerSide& side, float distance, float now);
  void lookAtTarget(const PlayerSide& side, glm::vec3 eye, float now);

  void say(const std::vector<ClipPtr>& clips, float volume);
  void sayClip(const ClipPtr& clip);
  void captionFootsteps() const;
  bool jokePlayingNow() const;
  // The two halves of a use by the player: a friendly soldier toggles between following and
  // staying, and quick repeated uses count toward a joke.
  void answerOrder(float now);
  void countJokePresses(float now);
  void setAnimState(int state);
  bool targetIsLiveAgent() const;
  // The hit that blocks the sight along these hits (nearest first), or none; the target's own
  // hit, when the scan reaches it, into onTarget.
  const RaycastHit* firstBlocker(const std::vector<RaycastHit>& rayHits, const PlayerSide& side,
                                 const RaycastHit** onTarget) const;
  bool isRunning(RoutineHandle routine) const;

  bool targetReachable(glm::vec3 goal);
  PositionRequest positionRequest(glm::vec3 goal) const;
  // The target's head: where the player looks from, or a soldier's eye.
  glm::vec3 targetHead() const;
  FiringPosition firingPosition_;
  bool atChosenPosition() const;

  // Cover at a covered firing position (AICover.cpp).
  bool atCover() const;
  void updateCrouch();
  void takeCover();
  void setCrouched(bool crouched);
  bool crouched_ = false;
  int hitsAtPosition_ = 0;
  float hitCountedAt_ = 0.f;
  // The upper body's hit parts and their standing heights, while crouched.
  std::vector<std::pair<Ref<GameObject>, float>> loweredParts_;
  // Whether the target can be reached, known for the goal it was last worked out for.
  bool reachKnown_ = false;
  bool reachable_ = true;
  glm::vec3 reachGoal_{0.f};
  int blindPasses_ = 0;

  enum class Loop { None, Spawning, Stranded, Watching, Patrolling, Hunting };
  Loop loop_ = Loop::None;
  bool attacking_ = false;
  bool shooting_ = false;
  void drawDebugView() const;
  // The last sight ray: from the eye to the target, or to what blocked it.
  glm::vec3 sightFrom_{0.f};
  glm::vec3 sightTo_{0.f};
  bool sightCast_ = false;
  mutable PlayerSide playerSide_;
  mutable uint64_t playerSideFrame_ = ~uint64_t{0};
  RoutineHandle footsteps_;
  RoutineHandle modelYaw_;
};

}  // namespace sl
