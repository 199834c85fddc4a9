/*
 * Ties an object's transform to one agent of a NavCrowd. Orders and queries pass through crowd_
 * and id_, which joinCrowd sets and leaveCrowd clears; in between, orders update at most local
 * fields and queries answer false, zero or empty. The last written position and transform version
 * let pushToCrowd tell the agent's own writes from moves made elsewhere.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavigationService.h"

namespace sl {
namespace {

// Below this the agent is standing, and something else (a turn routine) may own its facing.
constexpr float kTurnMinSpeed = 0.1f;
// Squared distance beyond which the transform counts as moved by hand.
constexpr float kMovedByHand = 1e-8f;

}  // namespace

void NavAgent::reflect(Reflect<NavAgent>& r) {
  r.field("speed", &NavAgent::speed_)
      .nonNegative()
      .field("acceleration", &NavAgent::acceleration_)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .nonNegative()
      .field("updateRotation", &NavAgent::updateRotation)
      .op("stop", &NavAgent::stop)
      .op("release", &NavAgent::release);
}

void NavAgent::setSpeed(float unitsPerSecond) {
  // Stored even without a crowd, since joinCrowd hands the value over later.
  speed_ = unitsPerSecond;
  if (crowd_) crowd_->setSpeed(id_, speed_);
}

void NavAgent::setAcceleration(float unitsPerSecondSquared) {
  acceleration_ = unitsPerSecondSquared;
  if (crowd_) crowd_->setAcceleration(id_, acceleration_);
}

void NavAgent::onFieldsChanged() {
  // The fields already hold the new values; running the setters forwards them. Radius and height
  // are not forwarded and wait for the next join.
  setSpeed(speed_);
  setAcceleration(acceleration_);
}

bool NavAgent::setDestination(const glm::vec3& target) { return crowd_ && crowd_->setDestination(id_, target); }

void NavAgent::stop() {
  // Remembered outside the crowd as well, so joinCrowd can apply the stop to a new agent.
  stopped_ = true;
  if (crowd_) crowd_->stop(id_);
}

void NavAgent::release() {
  stopped_ = false;
  if (crowd_) crowd_->release(id_);
}

bool NavAgent::hasPath() const { return crowd_ && crowd_->hasPath(id_); }

std::vector<glm::vec3> NavAgent::pathCorners() const {
  return crowd_ ? crowd_->pathCorners(id_) : std::vector<glm::vec3>{};
}

float NavAgent::remainingDistance() const { return crowd_ ? crowd_->remainingDistance(id_) : 0.0f; }

bool NavAgent::isOnNavMesh() const { return crowd_ && crowd_->isOnMesh(id_); }

bool NavAgent::warp(const glm::vec3& position) {
  transform().setPosition(position);
  // Without this, the next pushToCrowd would take the move for one made by hand and warp again.
  noteWritten();
  return crowd_ && crowd_->warp(id_, position);
}

glm::vec3 NavAgent::velocity() const { return crowd_ ? crowd_->velocity(id_) : glm::vec3(0.0f); }

void NavAgent::onEnable() { gameObject().engine()->service<NavigationService>().join(*this); }

void NavAgent::onDisable() { gameObject().engine()->service<NavigationService>().leave(*this); }

void NavAgent::joinCrowd(NavCrowd* crowd) {
  // Leaving first removes the agent of an earlier join, whose id would otherwise be lost.
  leaveCrowd();
  // Must precede addAgent, which starts the agent at written_.
  noteWritten();
  if (!crowd) return;
  crowd_ = crowd;
  NavAgentParams params;
  params.radius = radius;
  params.height = height;
  params.speed = speed_;
  params.acceleration = acceleration_;
  id_ = crowd_->addAgent(written_, params);
  if (stopped_) crowd_->stop(id_);
  // The warning appears once per component, because the flag is not reset on leaving. An agent
  // turned away still keeps its crowd_ and id_.
  if (crowd_->wasTurnedAway(id_) && !warnedFull_) {
    warnedFull_ = true;
    Log::warning("Navigation crowd is full (" + std::to_string(crowd_->capacity()) + " agents): " + name() +
                 " stays off the mesh; raise the scene's settings.navigation.maxAgents");
  }
}

void NavAgent::leaveCrowd() {
  if (crowd_) crowd_->removeAgent(id_);
  crowd_ = nullptr;
  id_ = -1;
}

void NavAgent::pushToCrowd() {
  // Unchanged since the agent wrote it: nobody moved it by hand.
  if (!crowd_ || transform().worldVersion() == writtenVersion_) return;
  // A turn or a parent's touch changes the version too; only a changed position teleports.
  const glm::vec3 position = transform().position();
  const glm::vec3 moved = position - written_;
  // The squared threshold corresponds to a move of 0.0001 units.
  if (glm::dot(moved, moved) > kMovedByHand) {
    crowd_->warp(id_, position);
    written_ = position;
  }
  // Recorded even when nothing teleported, so a mere turn is not examined again next frame.
  writtenVersion_ = transform().worldVersion();
}

void NavAgent::followCrowd(float deltaTime) {
  // Off the mesh the transform stays as it is, free to be placed by other code.
  if (!crowd_ || !crowd_->isOnMesh(id_)) return;
  transform().setPosition(crowd_->position(id_));
  const glm::vec3 v = crowd_->velocity(id_);
  // Dropping the vertical part keeps the object upright on slopes.
  const glm::vec3 heading{v.x, 0.0f, v.z};
  if (updateRotation && glm::length(heading) > kTurnMinSpeed) {
    const glm::quat facing = math::lookRotation(glm::normalize(heading));
    // At 120 degrees per second, a frame of 0.02 s turns it by at most 2.4 degrees.
    transform().setRotation(math::rotateTowards(transform().rotation(), facing, angularSpeed * deltaTime));
  }
  // Comes after the rotation, which changes the transform's version as well.
  noteWritten();
}

void NavAgent::noteWritten() {
  written_ = transform().position();
  writtenVersion_ = transform().worldVersion();
}

}  // namespace sl
