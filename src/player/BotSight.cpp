/*
 * Works out which hostile soldiers, and which of their body parts, a camera can see. The
 * constructor fixes the view-projection matrix, while eye position and field of view are read from
 * the camera during each query, so an instance suits a single camera pose. A look goes through the
 * registered agents with cheap tests first, and only those that pass cost raycasts, one at most
 * for each part tested.
 */
#include "player/BotSight.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/engine/GameObject.h"
#include "platform/fps/BodyPartDamage.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/NpcAgent.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace sl {
namespace {

// A standing soldier's height, for how big it shows.
constexpr float kSoldierHeight = 1.8f;

// Room for a shot on each kind of part: about half its narrower side.
float partRadius(const BodyPartDamage& part) {
  if (part.isHead()) return 0.12f;
  if (part.part == "torso") return 0.2f;
  return 0.07f;
}

bool belongsTo(const GameObject& object, const GameObject& soldier) {
  return &object == &soldier || object.transform().isChildOf(soldier.transform());
}

}  // namespace

BotSight::BotSight(const Camera& view, glm::ivec2 screenSize, const GameObject* self, std::uint32_t mask, float range)
    : view_(view), screenSize_(screenSize), self_(self), mask_(mask), range_(range) {
  const CameraView camera = view_.view();
  const float aspect = screenSize_.y > 0 ? float(screenSize_.x) / float(screenSize_.y) : 16.f / 9.f;
  viewProjection_ = camera.projection(aspect) * camera.view();
}

bool BotSight::onScreen(const glm::vec3& point, glm::vec2& where) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(point, 1.f);
  // At or behind the eye plane w is not positive, and dividing by it could mirror the point back
  // into the visible range.
  if (clip.w <= 0.f) return false;
  where = glm::vec2(clip) / clip.w;
  return std::abs(where.x) <= 1.f && std::abs(where.y) <= 1.f;
}

bool BotSight::reaches(const glm::vec3& point, const GameObject& soldier) const {
  const glm::vec3 eye = view_.transform().position();
  const glm::vec3 toPoint = point - eye;
  const float distance = glm::length(toPoint);
  // Zero distance gives no direction to normalise, so it counts as not reached.
  if (distance <= 0.f || distance > range_) return false;
  // The first hit that has an object and isn't the viewer's own decides, which relies on hits
  // coming nearest first.
  for (const RaycastHit& hit : Physics::raycastAll(eye, toPoint / distance, distance + 0.5f, mask_)) {
    if (!hit.object) continue;
    if (self_ && belongsTo(*hit.object, *self_)) continue;
    // Any collider of the same soldier will do, so an arm in front of the torso doesn't hide it.
    return belongsTo(*hit.object, soldier);
  }
  return false;
}

std::optional<BotSight::Part> BotSight::inSight(const BodyPartDamage& part, const GameObject& soldier) const {
  const auto* collider = part.getComponent<Collider>();
  const glm::vec3 point = collider ? collider->worldCenter() : part.transform().position();
  glm::vec2 where;
  if (!onScreen(point, where) || !reaches(point, soldier)) return std::nullopt;
  return Part{point, partRadius(part), part.multiplier, part.isHead()};
}

std::optional<float> BotSight::lookableDistance(const NpcAgent& agent) const {
  if (!agent.isActiveAndEnabled() || !NpcAgent::hostile(kPlayerFaction, agent.factionNum)) return std::nullopt;
  GameObject& soldier = agent.gameObject();
  const auto* body = soldier.getComponent<Damageable>();
  // A soldier without a Damageable counts as alive.
  if (body && body->isDead()) return std::nullopt;
  const float distance = glm::length(soldier.transform().position() - view_.transform().position());
  if (distance > range_) return std::nullopt;
  const float halfHeight = std::tan(glm::radians(view_.fieldOfView) * 0.5f);
  // Projected height in pixels: with a 60 degree field of view and 1080 rows, a soldier 100 units
  // away shows 1.8 / (100 * 0.577) * 540, about 17 pixels. Zooming in narrows the angle and raises
  // this.
  const float pixels = distance > 0.f ? kSoldierHeight / (distance * halfHeight) * 0.5f * float(screenSize_.y) : 1e9f;
  if (pixels < kSmallestPixels) return std::nullopt;
  return distance;
}

std::vector<BotSight::Part> BotSight::partsInSight(GameObject& soldier, bool every) const {
  std::vector<Part> seen;
  const std::vector<BodyPartDamage*> parts = soldier.getComponentsInChildren<BodyPartDamage>();
  if (every) {
    for (const BodyPartDamage* part : parts) {
      const std::optional<Part> seenPart = inSight(*part, soldier);
      if (!seenPart) continue;
      // Inserting at the front reverses the heads: head A, torso, head B come out as B, A, torso.
      // The short path below walks backwards to start with the same part.
      if (seenPart->head) seen.insert(seen.begin(), *seenPart);
      else seen.push_back(*seenPart);
    }
    return seen;
  }
  // Only the part the whole list would start with, sparing the other parts' rays: the last
  // head in sight, else the first other part.
  std::optional<Part> front;
  for (auto part = parts.rbegin(); !front && part != parts.rend(); ++part)
    if ((*part)->isHead()) front = inSight(**part, soldier);
  for (auto part = parts.begin(); !front && part != parts.end(); ++part)
    if (!(*part)->isHead()) front = inSight(**part, soldier);
  if (front) seen.push_back(*front);
  return seen;
}

std::vector<BotSight::Sighting> BotSight::look(const NpcRegistry& registry, const NpcAgent* focus) const {
  std::vector<Sighting> seen;
  for (NpcAgent* agent : registry.agents()) {
    const std::optional<float> distance = lookableDistance(*agent);
    if (!distance) continue;
    // With a null focus every soldier gets the short list of one part.
    Sighting sighting{agent, partsInSight(agent->gameObject(), agent == focus), *distance};
    // A sighting thus has at least one part, so callers can read the first.
    if (!sighting.parts.empty()) seen.push_back(std::move(sighting));
  }
  return seen;
}

}  // namespace sl
