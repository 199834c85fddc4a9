/*
 * Checks the placing of a loaded level's start, soldiers and waypoints, and appends one line of
 * text to the caller's findings for each fault. Nothing here throws on a bad level or stops at the
 * first fault, so one run reports them together. The entry point tests the start first, then each
 * soldier, then each patrol route. It reads the physics world, for ground and overlaps, and the
 * crowd's mesh, so both have to hold the level before it is called.
 */
#include "app/PlacementChecks.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameChecks.h"
#include "app/LevelSight.h"
#include "app/LevelUnderCheck.h"
#include "npc/AI.h"
#include "platform/engine/GameObject.h"
#include "platform/fps/WaypointGroup.h"
#include "platform/fps/Weapon.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavCrowd.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sl {
namespace {

// Masked out in checkStart together with the NPC layer, so colliders on either are not taken for
// something solid around the start.
constexpr int kPlayerLayer = 11;
// The standing capsule less a little all round, so that the floor it stands on and a wall it
// touches do not count as being inside them.
constexpr float kSkin = 0.05f;
// The finding in checkStart spells this distance out in words, so the two have to change together.
constexpr float kStartGroundDrop = 0.5f;  // half a unit

// The box has half sizes and its centre is raised by one skin. With a standHeight of 2 it spans
// 0.15 to 1.95 above the feet, clear of the floor and just short of the full height.
void checkStart(const GameUnderCheck& game, const LevelUnderCheck& level, std::vector<std::string>& findings) {
  const glm::vec3 feet = level.start->transform().position();
  if (!LevelSight::groundBelow(feet, kStartGroundDrop))
    findings.push_back(level.finding(
        *level.start, "the player starts on nothing: no ground within half a unit under " + localPoint(level, feet)));
  const float half = game.standHeight / 2.f;
  const glm::vec3 extents{game.capsuleRadius - kSkin, half - 2.f * kSkin, game.capsuleRadius - kSkin};
  const std::uint32_t solid = kAllLayers & ~layerBit(kPlayerLayer) & ~layerBit(Weapon::kNpcLayer);
  // Each overlapping collider gets its own finding, so a start inside two walls names both.
  for (const Collider* collider :
       Physics::overlapBox(feet + glm::vec3(0.f, half + kSkin, 0.f), extents, glm::quat(1.f, 0.f, 0.f, 0.f), solid))
    findings.push_back(
        level.finding(*level.start, "the player starts inside " + LevelUnderCheck::pathOf(collider->gameObject())));
}

// The height matters because the crowd is asked for a place for an agent that tall. The
// consequence closes the message and tells the designer what the object will do in play.
void checkOnMesh(const GameUnderCheck& game, const LevelUnderCheck& level, const GameObject& object, float height,
                 const std::string& consequence, std::vector<std::string>& findings) {
  const glm::vec3 at = object.transform().position();
  if (!game.crowd->placement(at, height))
    findings.push_back(
        level.finding(object, "not on the walkable mesh at " + localPoint(level, at) + "; " + consequence));
}

// A patrol heads for the mesh point nearest each waypoint and takes the next once it stands
// within its pickNextDestDist of the waypoint itself: a waypoint farther than that from the
// mesh holds the soldier there for good.
void checkRoute(const GameUnderCheck& game, const LevelUnderCheck& level, const WaypointGroup& route,
                std::vector<std::string>& findings) {
  // The strictest soldier on the route decides: with distances of 1 and 2 the limit is 1. A route
  // no soldier uses keeps infinity, so only a waypoint with no mesh near it is reported there.
  float arrival = std::numeric_limits<float>::infinity();
  for (const LevelUnderCheck::Soldier& soldier : level.soldiers)
    if (soldier.ai && soldier.ai->waypointGroup.get() == &route)
      arrival = std::min(arrival, soldier.ai->pickNextDestDist);
  for (const Ref<GameObject>& point : route.wayPoints) {
    // Empty entries in the list are passed over, not reported.
    if (!point) continue;
    const glm::vec3 at = point->transform().position();
    const std::optional<glm::vec3> heading = game.crowd->destinationFor(at);
    if (!heading)
      findings.push_back(level.finding(
          *point, "no walkable mesh near " + localPoint(level, at) + "; a soldier on this route cannot head for it"));
    else if (glm::distance(*heading, at) >= arrival)
      findings.push_back(level.finding(*point, "the walkable mesh comes no nearer than " +
                                                   units(glm::distance(*heading, at)) +
                                                   " units, not within pickNextDestDist " + units(arrival) +
                                                   "; a soldier on this route stops short of it for good"));
  }
}

}  // namespace

// Needs level.start, level.levelObj, game.crowd and every soldier's object to be set, as they are
// used unchecked.
void PlacementChecks::run(const GameUnderCheck& game, const LevelUnderCheck& level,
                          std::vector<std::string>& findings) {
  checkStart(game, level, findings);
  const glm::vec3 start = level.start->transform().position();
  for (const LevelUnderCheck::Soldier& soldier : level.soldiers) {
    // A soldier without a NavAgent is measured with the default agent height.
    const NavAgent* agent = soldier.object->getComponent<NavAgent>();
    checkOnMesh(game, level, *soldier.object, agent ? agent->height : NavAgentParams{}.height,
                "it stays where it stands, Stranded", findings);
    // A straight line from the start, walls ignored. A weaponRange of 0 or less turns this check
    // off.
    const float away = glm::distance(start, soldier.object->transform().position());
    if (game.weaponRange > 0.f && away > game.weaponRange)
      findings.push_back(level.finding(*soldier.object, "out of all reach of the player's weapons: " + units(away) +
                                                            " units from the start, and the farthest reaches " +
                                                            units(game.weaponRange)));
  }
  for (const WaypointGroup* route : level.levelObj->getComponentsInChildren<WaypointGroup>(true))
    checkRoute(game, level, *route, findings);
}

}  // namespace sl
