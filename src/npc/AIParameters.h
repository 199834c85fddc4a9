#pragma once
#include <memory>
#include <vector>

#include "npc/VoiceLines.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/engine/RefCodec.h"
#include "platform/engine/Reflect.h"

namespace sl {

class GameObject;

// What a designer sets on a soldier, one record per concern. The soldier's field table lists
// each record's fields under their own names, so files and the console see them flat.

struct AISpeeds {
  static void reflect(Reflect<AISpeeds>& r);
  // Units per second while running (attacks, orders) and walking (patrols). [Limit: >= 0]
  float runSpeed = 6.f;
  float walkSpeed = 1.f;
};

struct AIModel {
  static void reflect(Reflect<AIModel>& r);
  // The object whose Animator plays the soldier's states and whose yaw is eased; none: its own.
  Ref<GameObject> objectWithAnims;
  // Degrees of the model's local yaw standing and moving, eased at 180 degrees per second.
  // [Limit: -360 to 360]
  float idleYaw = 0.f;
  float movingYaw = 0.f;
};

struct AIBehaviour {
  static void reflect(Reflect<AIBehaviour>& r);
  // Chance that the soldier is there at all when its level starts. [Limit: 0 to 1]
  float randomSpawnChance = 1.f;
  // A patrol that ends at its last waypoint and stands watch there.
  bool patrolOnce = false;
  // Marks this soldier for the designers' debug view (its senses drawn whether or not the
  // console's debug-ai is on).
  bool drawDebugGizmos = false;
};

struct AIRanges {
  static void reflect(Reflect<AIRanges>& r);
  // Units within which the soldier fires. [Limit: >= 0]
  float shootRange = 15.f;
  // Units within which it sees and keeps a target; a hunter's is set far out. [Limit: >= 0]
  float attackRange = 30.f;
};

struct AIShotTimings {
  static void reflect(Reflect<AIShotTimings>& r);
  // Seconds of the shot's follow-through: the pause after a shot is delayShootTime plus a
  // random time from shotDuration to shotDuration + 0.75. [Limit: >= 0]
  float shotDuration = 0.f;
  // Seconds from raising the weapon to the shot. [Limit: >= 0]
  float delayShootTime = 0.35f;
};

struct AIFootsteps {
  static void reflect(Reflect<AIFootsteps>& r);
  std::vector<ClipPtr> footSteps;
  // [Limit: 0 to 1]
  float footStepVol = 0.5f;
  // Seconds between steps walking and running. [Limit: >= 0]
  float walkStepTime = 1.f;
  float runStepTime = 1.f;
  // Units: a hostile soldier's footsteps this near the player are captioned. [Limit: >= 0]
  float footstepCaptionRange = 12.f;
};

struct AIVoice {
  static void reflect(Reflect<AIVoice>& r);
  // The volume of the soldier's answers to orders and of its jokes. [Limit: 0 to 1]
  float vocalVol = 0.7f;
  ClipPtr stayFx1, stayFx2;
  ClipPtr followFx1, followFx2;
  ClipPtr jokeFx, jokeFx2;
  // Quick orders in a row past this many make a friendly soldier tell its joke. [Limit: >= 0]
  int jokeActivate = 33;
  // The words of the voice clips, for subtitles; none: the soldier speaks without them.
  std::shared_ptr<VoiceLines> voiceLines;
};

struct AITaunts {
  static void reflect(Reflect<AITaunts>& r);
  std::vector<ClipPtr> tauntSnds;
  // A shot cuts off the taunt being said.
  bool cancelAttackTaunt = false;
  // Seconds at least between taunts. [Limit: >= 0]
  float tauntDelay = 2.f;
  // Chance of a taunt once the delay is past, each decision pass. [Limit: 0 to 1]
  float tauntChance = 0.5f;
  // [Limit: 0 to 1]
  float tauntVol = 0.7f;
  // Said once when an attack begins.
  std::vector<ClipPtr> alertSnds;
  // [Limit: 0 to 1]
  float alertVol = 0.7f;
};

}  // namespace sl
