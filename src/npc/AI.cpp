/*
 * Runs a soldier from set-up through spawning to its main loop, along with its movement,
 * animation, footsteps and speech. onEnable finds the player and starts SpawnNPC, which checks the
 * navigation agent and then starts one of AttackTarget, Patrol or StandWatch, or marks the soldier
 * stranded. Movement goes through TravelToPoint to SetSpeed, whose stepInterval drives both the
 * footstep and the model yaw routines. loop_ records the phase, and stateName() combines it with
 * the combat flags. The random draws here use the Soldiers stream.
 */
#include "npc/AI.h"

#include <glm/geometric.hpp>

#include "core/Difficulty.h"
#include "level/GameController.h"
#include "npc/SoldierDifficulty.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/fps/CaptionService.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerLinks.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/math/Math.h"
#include "platform/math/Slot.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"

namespace sl {
namespace {

// Builds a positional source that fades linearly out to 10 units and ignores effects and reverb
// zones. It does not play on enable, so it is heard only when a clip is played on it.
AudioSource* addVoice(GameObject& object, float volume) {
  auto* source = object.addComponent<AudioSource>();
  source->spatialBlend = 1.f;
  source->volume = volume;
  source->pitch = 1.f;
  source->dopplerLevel = 0.f;
  source->bypassEffects = true;
  source->bypassListenerEffects = true;
  source->bypassReverbZones = true;
  source->maxDistance = 10.f;
  source->rolloffMode = RolloffMode::Linear;
  source->playOnEnable = false;
  return source;
}

}  // namespace

void AI::reflect(Reflect<AI>& r) {
  r.record(&AI::speeds)
      .field("pickNextDestDist", &AI::pickNextDestDist)
      .nonNegative()
      .record(&AI::model)
      .field("eyeHeight", &AI::eyeHeight)
      .nonNegative()
      .field("factionNum", &AI::factionNum)
      .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
      .field("huntPlayer", &AI::huntPlayer)
      .field("waypointGroup", &AI::waypointGroup)
      .field("firstWaypoint", &AI::firstWaypoint)
      .field("walkOnPatrol", &AI::walkOnPatrol)
      .field("standWatch", &AI::standWatch)
      .field("followPlayer", &AI::followPlayer)
      .field("followOnUse", &AI::followOnUse)
      .field("leadPlayer", &AI::leadPlayer)
      .field("moveToFx1", &AI::moveToFx1)
      .field("moveToFx2", &AI::moveToFx2)
      .record(&AI::behaviour)
      .record(&AI::voice)
      .record(&AI::taunts)
      .record(&AI::footsteps)
      .record(&AI::ranges)
      .field("listenRange", &AI::listenRange)
      .nonNegative()
      .field("sneakRangeMod", &AI::sneakRangeMod)
      .nonNegative()
      .record(&AI::shotTimings)
      .runtimeField("target", &AI::target)
      .runtimeField("targetVisible", &AI::targetVisible)
      .runtimeField("heardPlayer", &AI::heardPlayer)
      .runtimeField("heardTarget", &AI::heardTarget)
      .runtimeField("timeout", &AI::timeout)
      .runtimeField("attackRangeAmt", &AI::attackRangeAmt)
      .runtimeField("attackFinished", &AI::attackFinished)
      .runtimeField("startPosition", &AI::startPosition)
      .runtimeField("curWayPoint", &AI::curWayPoint)
      .runtimeField("spawned", &AI::spawned)
      .op("ChangeFaction", &AI::ChangeFaction)
      .op("CommandNPC", &AI::CommandNPC);
}

// A time well before zero makes "last attack" count as past from the first frame, which SetSpeed
// needs in order to allow the idle animation.
AI::AI() { attackTime = -16.f; }

void AI::onEnable() {
  upVec = math::kUp;
  startPosition = transform().position();
  timeout = 0.f;
  attackedTime = -16.f;
  // Starts two clip lengths before time zero, so the joke does not look as if it had just begun.
  if (voice.jokeFx) jokePlaying = -2.f * voice.jokeFx->lengthSeconds();
  collisionState = false;
  footstepsFx = addVoice(gameObject(), footsteps.footStepVol);
  vocalFx = addVoice(gameObject(), voice.vocalVol);
  searchMask = kSearchMask;
  // A soldier without a separate model object is its own model; SpawnNPC compares the two later to
  // decide whether the model may be turned on its own.
  if (!model.objectWithAnims) model.objectWithAnims = &gameObject();
  AnimatorComponent = model.objectWithAnims->getComponent<Animator>();

  const PlayerLinks::Found links = PlayerLinks::find();
  playerObj = links.player;
  weaponObj = links.weaponHolder;
  if (!playerObj) Log::warning("Soldier " + name() + " finds no player: it cannot see or hear the player.");

  AttackComponent = getComponent<NpcAttack>();
  // Enabling can happen more than once, so the list is emptied before it is gathered again.
  colliders.clear();
  for (Collider* collider : gameObject().getComponentsInChildren<Collider>(true)) colliders.emplace_back(collider);
  attackRangeAmt = ranges.attackRange;
  setAnimState(0);
  // With `spawned` already set, enabling alone starts no loop. Otherwise older routines are
  // stopped first so that two spawn sequences never run side by side.
  if (!spawned) {
    stopAllRoutines();
    startRoutine(SpawnNPC());
  }
}

void AI::onStart() {
  applyDifficulty(*this, Difficulty::chosen());
  NPCMgrObj = GameObject::find("NPC Manager");
  RegistryComponent = NPCMgrObj ? NPCMgrObj->getComponent<NpcRegistry>() : nullptr;
  if (RegistryComponent) RegistryComponent->add(*this);
  else Log::warning("Soldier " + name() + " finds no \"NPC Manager\" with a registry: it searches no targets.");
  // Asks again for the player, who may not have been there at enable time; a failed search keeps
  // the earlier result.
  if (GameObject* player = PlayerLinks::find().player) playerObj = player;
  agent = getComponent<NavAgent>();
  followDamage();
  // The soldier goes when the roll exceeds the chance: with a chance of 0.3, a roll of 0.45
  // removes it and 0.2 keeps it.
  if (Random::value(RandomStream::Soldiers) > behaviour.randomSpawnChance) {
    destroy(&gameObject());
    // Its wave must not wait for a kill that can never come.
    if (GameController* controller = GameController::Instance().get()) controller->OnEnemyRemoved(gameObject());
  }
}

// Late in each frame, after the hits of the frame: the crouch behind cover, then the designers' view.
void AI::onLateUpdate() {
  updateCrouch();
  if (debugView() || behaviour.drawDebugGizmos) drawDebugView();
}

// Deactivation stops every routine; the loops start again from the enable-time set-up.
void AI::onDisable() {
  loop_ = Loop::None;
  firingPosition_.drop();
}

Routine AI::SpawnNPC() {
  loop_ = Loop::Spawning;
  co_await WaitSeconds{0.1f};
  agent = getComponent<NavAgent>();
  if (!agent) {
    Log::warning("Soldier " + name() + " has no navigation agent: it stays where it is.");
    loop_ = Loop::Stranded;
    co_return;
  }
  agent->setEnabled(false);
  agent->setEnabled(true);
  agent->setSpeed(speeds.runSpeed);
  agent->setAcceleration(60.f);
  if (!agent->isOnNavMesh()) {
    // The agent gets one more frame to land on the mesh before the soldier is given up as
    // stranded. It is tested for null again because it may have gone during the wait.
    co_await NextFrame{};
    if (!agent || !agent->isOnNavMesh()) {
      Log::info(
          "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
          "navmesh.");
      loop_ = Loop::Stranded;
      co_return;
    }
  }
  spawnTime = Time::time();
  // A soldier that turns hunter spawns a second time; one step and one yaw routine serve its life.
  if (!isRunning(footsteps_)) footsteps_ = startRoutine(PlayFootSteps());
  // Only a separate model gets the yaw routine. On the soldier's own object it would overwrite the
  // rotation the soldier itself faces with.
  if (model.objectWithAnims.get() != &gameObject() && !isRunning(modelYaw_)) modelYaw_ = startRoutine(UpdateModelYaw());

  const PlayerSide& side = playerSide();
  // A hunter ignores watch and patrol settings: it joins faction 2, takes the player as its target
  // at once and gets an attack range of 2048. The last seen position is set to the player's eye
  // level so that it has a place to head for before any sighting.
  if (huntPlayer) {
    loop_ = Loop::Hunting;
    factionNum = 2;
    target = side.player;
    targetEyeHeight = side.eyeHeight();
    if (target) lastVisibleTargetPosition = target->transform().position() + target->transform().up() * targetEyeHeight;
    ranges.attackRange = 2048.f;
    startRoutine(AttackTarget());
    // speedAmt is set before TravelToPoint, which reads it for both the agent and the animation.
    speedAmt = speeds.runSpeed;
    if (side.player) TravelToPoint(side.player->transform().position());
    co_return;
  }
  if (!standWatch && waypointGroup) {
    const auto& route = waypointGroup->wayPoints;
    // firstWaypoint counts from 1: the value 1 picks index 0, while 0 gives -1 and fails the range
    // test. A failed test or an empty slot falls through to standing watch.
    const int first = firstWaypoint - 1;
    if (first >= 0 && first < static_cast<int>(route.size()) && route[slot(first)]) {
      curWayPoint = route[slot(first)];
      speedAmt = speeds.runSpeed;
      // The post moves to the first waypoint, replacing the spot recorded at enable time.
      startPosition = curWayPoint->transform().position();
      TravelToPoint(startPosition);
      startRoutine(Patrol());
      co_return;
    }
    Log::warning("Soldier " + name() + ": firstWaypoint " + std::to_string(firstWaypoint) + " is not on its route of " +
                 std::to_string(route.size()) + " waypoints; it stands watch.");
  }
  TravelToPoint(startPosition);
  startRoutine(StandWatch());
}

void AI::startSpawn() { startRoutine(SpawnNPC()); }

// Does nothing while an attack is unfinished, so a move order cannot pull the soldier out of it.
// The destination is given before SetSpeed, which looks at whether the agent has a path.
void AI::TravelToPoint(glm::vec3 position) {
  if (!attackFinished || !agent) return;
  agent->setDestination(position);
  agent->release();
  agent->setSpeed(speedAmt);
  SetSpeed(speedAmt);
}

// Chooses animation and step rhythm together: 2 is running, 1 walking, 0 standing. A speed equal
// to walkSpeed still walks, and any speed without a path counts as standing.
void AI::SetSpeed(float speed) {
  const bool hasPath = agent && agent->hasPath();
  if (speed > speeds.walkSpeed && hasPath) {
    setAnimState(2);
    stepInterval = footsteps.runStepTime;
  } else if (speed > 0.f && hasPath) {
    setAnimState(1);
    stepInterval = footsteps.walkStepTime;
  } else {
    // Idle is set only once the attack is over and attackTime has passed; until then the current
    // animation state is left alone.
    if (attackFinished && attackTime < Time::time()) setAnimState(0);
    // A negative interval silences PlayFootSteps and sends UpdateModelYaw back to the idle angle.
    stepInterval = -1.f;
  }
}

void AI::InitializeAnim() {
  if (animInit || animInitialized) {
    animInit = false;
  } else {
    animInit = true;
    animInitialized = true;
  }
}

Routine AI::UpdateModelYaw() {
  for (;;) {
    // Turns at 180 degrees a second at most, so a 90 degree difference between idle and moving yaw
    // takes half a second.
    yawAmt = math::moveTowards(yawAmt, stepInterval > 0.f ? model.movingYaw : model.idleYaw, 180.f * Time::deltaTime());
    if (model.objectWithAnims) model.objectWithAnims->transform().setLocalRotation(math::fromEuler(0.f, yawAmt, 0.f));
    co_await NextFrame{};
  }
}

Routine AI::PlayFootSteps() {
  for (;;) {
    if (!footsteps.footSteps.empty() && stepInterval > 0.f && footstepsFx) {
      footstepsFx->pitch = 1.f;
      footstepsFx->volume = footsteps.footStepVol;
      footstepsFx->playOneShot(
          footsteps
              .footSteps[slot(Random::range(RandomStream::Soldiers, 0, static_cast<int>(footsteps.footSteps.size())))]);
      captionFootsteps();
    }
    // While moving, the wait is the step interval itself, so a new pace takes hold after the
    // current step. While standing, the loop checks each frame, which lets the first step sound as
    // soon as movement starts.
    if (stepInterval > 0.f) co_await WaitSeconds{stepInterval};
    else co_await NextFrame{};
  }
}

void AI::ChangeFaction(int factionChange) {
  factionNum = factionChange;
  // The old target was chosen under the former faction, so it is dropped.
  target = nullptr;
}

// Read once a frame: a pass asks for it several times (the loop, the sight test, the search).
const PlayerSide& AI::playerSide() const {
  const uint64_t frame = Time::frameCount();
  if (frame != playerSideFrame_) {
    playerSide_ = PlayerSide::read(playerObj.get(), weaponObj.get());
    playerSideFrame_ = frame;
  }
  // The reference points into the cache, which a call in a later frame overwrites. SpawnNPC uses
  // it with no wait in between; code that suspends should ask again.
  return playerSide_;
}

void AI::setAnimState(int state) {
  if (AnimatorComponent) AnimatorComponent->setInteger("AnimState", state);
}

// An empty handle counts as not running, so SpawnNPC can use this before a routine has ever been
// started.
bool AI::isRunning(RoutineHandle routine) const { return routine && Engine::current().scheduler().isRunning(routine); }

bool AI::targetIsLiveAgent() const { return TargetAIComponent && TargetAIComponent->isActiveAndEnabled(); }

void AI::say(const std::vector<ClipPtr>& clips, float volume) {
  // An empty list has no valid index to draw, so it is turned away before the random pick.
  if (clips.empty() || !vocalFx) return;
  vocalFx->volume = volume;
  sayClip(clips[slot(Random::range(RandomStream::Soldiers, 0, static_cast<int>(clips.size())))]);
}

// Plays at the volume the source already has; say() sets that first, and a direct caller must do
// so itself if it matters. The small pitch spread, 0.94 to 1, keeps repeated lines from sounding
// identical.
void AI::sayClip(const ClipPtr& clip) {
  if (!clip || !vocalFx) return;
  vocalFx->clip = clip;
  vocalFx->pitch = Random::range(RandomStream::Soldiers, 0.94f, 1.f);
  vocalFx->spatialBlend = 1.f;
  vocalFx->playOneShot(clip);
  // Subtitles are looked up by the clip's name and stay for its length at normal pitch.
  if (voice.voiceLines)
    Engine::current().service<CaptionService>().subtitle(voice.voiceLines->speaker,
                                                         voice.voiceLines->textOf(clip->name()), clip->lengthSeconds());
}

void AI::captionFootsteps() const {
  const GameObject* player = playerObj.get();
  // Faction 1 gets no footstep captions, and for the others the player must be within
  // footstepCaptionRange.
  if (!player || factionNum == 1) return;
  const glm::vec3 here = transform().position();
  if (glm::distance(here, player->transform().position()) <= footsteps.footstepCaptionRange)
    Engine::current().service<CaptionService>().caption("Footsteps", here);
}

// The first match wins, so the order is the priority: a dead soldier reads "Dead" whatever its
// flags say, and one that crouches during an attack reads "Crouching". An attacking soldier whose
// loop is Patrolling reads "Attacking"; the loop's own name appears only when no combat flag is
// set.
const char* AI::stateName() const {
  if (const auto* damage = getComponent<Damageable>(); damage && damage->isDead()) return "Dead";
  if (crouched_) return "Crouching";
  if (shooting_) return "Shooting";
  if (attacking_ && firingPosition_.stranded()) return "Stranded";
  if (attacking_) return loop_ == Loop::Hunting ? "Hunting" : "Attacking";
  switch (loop_) {
    case Loop::Spawning: return "Spawning";
    case Loop::Stranded: return "Stranded";
    case Loop::Watching: return "Watching";
    case Loop::Patrolling: return "Patrolling";
    case Loop::Hunting: return "Hunting";
    case Loop::None: break;
  }
  return "Inactive";
}

}  // namespace sl
