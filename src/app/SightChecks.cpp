#include "app/SightChecks.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "app/GameChecks.h"
#include "app/LevelSight.h"
#include "app/LevelUnderCheck.h"
#include "npc/AI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavIslands.h"
#include "platform/nav/NavPathfinder.h"
#include "platform/nav/PositionClaims.h"
#include "platform/nav/PositionQuery.h"
#include "platform/nav/PositionQueryService.h"

namespace sl {
namespace {

// A soldier shows its head and chest to the player; they sit at these shares of its eye height.
constexpr float kChestShare = 0.75f;
// A hunter aims at the player's eye point, a quarter of the capsule's height up, as it does in
// play.
constexpr float kPlayerEyeShare = 0.25f;
constexpr glm::vec3 kIslandBox{1.0f, 2.0f, 1.0f};

float eyeHeightOf(const GameUnderCheck& game, const LevelUnderCheck::Soldier& soldier) {
  return soldier.ai ? soldier.ai->eyeHeight : game.standEye;
}

// The points of a player standing at `feet` that a soldier looks for: its eye point and its
// head, as in play.
std::vector<glm::vec3> playerAimPoints(const GameUnderCheck& game, glm::vec3 feet) {
  return {feet + glm::vec3(0.f, kPlayerEyeShare * game.standHeight, 0.f),
          feet + glm::vec3(0.f, AI::kPlayerHeadShare * game.standHeight, 0.f)};
}

// Where the player may see the soldier: where it stands, and on a patrol every point of its route.
std::vector<glm::vec3> soldierSpots(const LevelUnderCheck::Soldier& soldier) {
  std::vector<glm::vec3> spots = {soldier.object->transform().position()};
  if (soldier.ai && soldier.ai->waypointGroup)
    for (const Ref<GameObject>& point : soldier.ai->waypointGroup->wayPoints)
      if (point) spots.push_back(point->transform().position());
  return spots;
}

bool seenFrom(const std::vector<glm::vec3>& eyes, const LevelUnderCheck::Soldier& soldier, float eyeHeight,
              float weaponRange) {
  for (const glm::vec3& spot : soldierSpots(soldier))
    for (const float share : {1.f, kChestShare}) {
      const glm::vec3 aim = spot + glm::vec3(0.f, share * eyeHeight, 0.f);
      for (const glm::vec3& eye : eyes)
        if ((weaponRange <= 0.f || glm::distance(eye, aim) <= weaponRange) && LevelSight::clear(eye, aim)) return true;
    }
  return false;
}

std::optional<int> islandAt(const GameUnderCheck& game, glm::vec3 at) {
  if (!game.islands) return std::nullopt;
  const std::optional<std::uint64_t> polygon = game.paths->polygonAt(at, kIslandBox);
  return polygon ? game.islands->islandOf(*polygon) : std::nullopt;
}

// Alone on its piece of the mesh: no other soldier of the level can come to it, nor it to them.
bool cutOff(const GameUnderCheck& game, const LevelUnderCheck& level, const LevelUnderCheck::Soldier& soldier) {
  const std::optional<int> own = islandAt(game, soldier.object->transform().position());
  if (!own) return false;  // off the mesh altogether: the mesh check says so
  for (const LevelUnderCheck::Soldier& other : level.soldiers)
    if (other.object != soldier.object && islandAt(game, other.object->transform().position()) == own) return false;
  return level.soldiers.size() > 1;
}

// The soldiers' own firing-position query, run to its end: whether the soldier finds a point
// within its shootRange, on its way along the mesh, from which it sees the player at the start.
bool findsFiringPosition(const GameUnderCheck& game, const LevelUnderCheck& level,
                         const LevelUnderCheck::Soldier& soldier) {
  const AI& ai = *soldier.ai;
  const glm::vec3 from = soldier.object->transform().position();
  const glm::vec3 goal = level.start->transform().position();
  PositionRequest request;
  request.from = from;
  request.target = goal;
  request.aimPoints = playerAimPoints(game, goal);
  request.shootRange = ai.ranges.shootRange;
  request.standingEye = ai.eyeHeight;
  request.crouchedEye = AI::kCrouchedEyeShare * ai.eyeHeight;
  request.maxPathLength = AI::pathCap(from, goal);
  request.coverPoints = Engine::current().service<PositionQueryService>().coverNear(goal, ai.ranges.shootRange);
  request.sight = [](glm::vec3 eye, glm::vec3 aim) { return LevelSight::clear(eye, aim); };
  PositionQuery query(std::move(request));
  const PositionClaims noClaims;
  constexpr int kWholeQuery = 1 << 20;
  while (!query.done()) query.advance(kWholeQuery, *game.paths, noClaims);
  return query.chosen() != nullptr;
}

std::string viewFromStart(const GameUnderCheck& game, const LevelUnderCheck& level,
                          const LevelUnderCheck::Soldier& soldier) {
  const glm::vec3 eye = level.start->transform().position() + glm::vec3(0.f, game.standEye, 0.f);
  const glm::vec3 chest =
      soldier.object->transform().position() + glm::vec3(0.f, kChestShare * eyeHeightOf(game, soldier), 0.f);
  const GameObject* blocker = LevelSight::blocker(eye, chest);
  return blocker ? " (the view from the start meets " + LevelUnderCheck::pathOf(*blocker) + ")" : "";
}

// A soldier the player cannot see may still come into sight: once a shot at a soldier of its
// wave is heard, it heads for a firing position that sees the player. Hunters come unasked.
void checkSeen(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings) {
  const std::vector<glm::vec3> eyes =
      LevelSight::playerEyes(level.start->transform().position(), game.standEye, game.crouchEye);
  std::vector<bool> seen(level.soldiers.size(), false);
  std::vector<bool> waveSeen;
  for (size_t i = 0; i < level.soldiers.size(); ++i) {
    const LevelUnderCheck::Soldier& soldier = level.soldiers[i];
    seen[i] =
        soldier.ai && !soldier.ai->huntPlayer && seenFrom(eyes, soldier, eyeHeightOf(game, soldier), game.weaponRange);
    if (waveSeen.size() <= static_cast<size_t>(soldier.wave))
      waveSeen.resize(static_cast<size_t>(soldier.wave) + 1, false);
    if (seen[i]) waveSeen[static_cast<size_t>(soldier.wave)] = true;
  }
  for (size_t i = 0; i < level.soldiers.size(); ++i) {
    const LevelUnderCheck::Soldier& soldier = level.soldiers[i];
    if (seen[i] || !soldier.ai || soldier.ai->huntPlayer) continue;
    if (waveSeen[static_cast<size_t>(soldier.wave)] && findsFiringPosition(game, level, soldier)) continue;
    const std::string view = viewFromStart(game, level, soldier);
    if (cutOff(game, level, soldier))
      findings.push_back(level.finding(*soldier.object,
                                       "out of all reach: cut off on a piece of the mesh no other soldier of the level "
                                       "uses, and seen from neither the start nor a few steps from it" +
                                           view));
    else if (!waveSeen[static_cast<size_t>(soldier.wave)])
      findings.push_back(level.finding(
          *soldier.object, "not seen from the start nor from a few steps from it, and no soldier of its wave is" +
                               view + "; no shot draws it out"));
    else
      findings.push_back(level.finding(
          *soldier.object,
          "not seen from the start nor from a few steps from it, and no firing position within its shootRange " +
              units(soldier.ai->ranges.shootRange) + " sees the start" + view));
  }
}

// A hunter runs at the player; where the mesh does not reach them it takes the firing position
// the soldiers' query finds, and without one keeps on to where its way ends. One of those ends
// must see the player.
void checkHunter(const GameUnderCheck& game, const LevelUnderCheck& level, const LevelUnderCheck::Soldier& soldier,
                 std::vector<std::string>& findings) {
  const AI& ai = *soldier.ai;
  const glm::vec3 from = soldier.object->transform().position();
  const glm::vec3 goal = level.start->transform().position();
  if (AI::wayReaches(*game.paths, from, goal) || findsFiringPosition(game, level, soldier)) return;
  const std::optional<glm::vec3> end = game.paths->pathEnd(from, goal);
  if (end) {
    const glm::vec3 eye = *end + glm::vec3(0.f, ai.eyeHeight, 0.f);
    for (const glm::vec3& aim : playerAimPoints(game, goal))
      if (glm::distance(eye, aim) < ai.ranges.shootRange && LevelSight::clear(eye, aim)) return;
  }
  const std::string where = end ? "ends at " + localPoint(level, *end) : "has no way at all";
  findings.push_back(level.finding(
      *soldier.object, "hunter: its route to the player " + where +
                           ", where it cannot see the player, and no firing position within its shootRange " +
                           units(ai.ranges.shootRange) + " sees the start; it never fires"));
}

}  // namespace

void SightChecks::run(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings) {
  checkSeen(game, level, findings);
  for (const LevelUnderCheck::Soldier& soldier : level.soldiers)
    if (soldier.ai && soldier.ai->huntPlayer) checkHunter(game, level, soldier, findings);
}

}  // namespace sl
