#pragma once
#include "npc/AI.h"

namespace sl {

// Tests' seam into a soldier's run-time state: set up a moment of its decisions (a target just
// seen, an alert about to run out) and read what a pass made of it.
class AIProbe {
public:
  explicit AIProbe(AI& ai) : ai_(ai) {}

  bool& targetVisible() { return ai_.targetVisible; }
  bool& sightBlocked() { return ai_.sightBlocked; }
  bool& pursueTarget() { return ai_.pursueTarget; }
  float& targetDistance() { return ai_.targetDistance; }
  std::vector<RaycastHit>& hits() { return ai_.hits; }
  RaycastHit& attackHit() { return ai_.attackHit; }
  bool& heardTarget() { return ai_.heardTarget; }
  float& timeout() { return ai_.timeout; }
  float& attackRangeAmt() { return ai_.attackRangeAmt; }
  bool& attackFinished() { return ai_.attackFinished; }
  float& spawnTime() { return ai_.spawnTime; }
  float& speedAmt() { return ai_.speedAmt; }
  float& stepInterval() { return ai_.stepInterval; }
  glm::vec3& startPosition() { return ai_.startPosition; }
  Ref<GameObject>& curWayPoint() { return ai_.curWayPoint; }
  bool& turning() { return ai_.turning; }
  bool& alertTaunt() { return ai_.alertTaunt; }
  int& jokeCount() { return ai_.jokeCount; }
  float& shootAngle() { return ai_.shootAngle; }
  Ref<NavAgent>& agent() { return ai_.agent; }
  Ref<Animator>& AnimatorComponent() { return ai_.AnimatorComponent; }
  Ref<GameObject>& weaponObj() { return ai_.weaponObj; }

private:
  AI& ai_;
};

}  // namespace sl
