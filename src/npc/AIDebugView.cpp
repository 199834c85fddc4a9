#include <sstream>

#include "npc/AI.h"
#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"

namespace sl {
namespace {

constexpr glm::vec4 kSeen{0.2f, 1.f, 0.2f, 1.f};
constexpr glm::vec4 kBlocked{1.f, 0.2f, 0.2f, 1.f};
constexpr glm::vec4 kListen{0.4f, 0.6f, 1.f, 0.8f};
constexpr glm::vec4 kShoot{1.f, 0.5f, 0.1f, 0.9f};
constexpr glm::vec4 kAttack{1.f, 1.f, 0.3f, 0.7f};
constexpr glm::vec4 kPath{0.9f, 0.9f, 0.9f, 0.9f};
constexpr glm::vec4 kLabel{1.f, 1.f, 1.f, 1.f};

}  // namespace

void AI::onLateUpdate() {
  if (debugView) drawDebugView();
}

void AI::drawDebugView() const {
  DebugDraw& debug = Engine::current().service<DebugDraw>();
  const glm::vec3 feet = transform().position() + glm::vec3(0.f, 0.05f, 0.f);
  if (sightCast_) debug.line(sightFrom_, sightTo_, targetVisible ? kSeen : kBlocked);
  debug.circle(feet, listenRange, kListen, 48);
  debug.circle(feet, shootRange, kShoot, 48);
  debug.circle(feet, attackRangeAmt, kAttack, 64);
  if (agent) {
    const std::vector<glm::vec3> corners = agent->pathCorners();
    for (size_t i = 1; i < corners.size(); ++i) debug.line(corners[i - 1], corners[i], kPath);
  }
  debug.label(transform().position() + upVec * (eyeHeight + 0.6f), stateName(), kLabel);
}

}  // namespace sl
