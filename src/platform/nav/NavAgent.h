#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace sl {

class NavCrowd;

// Moves its object over the scene's navigation mesh as one agent of the scene's crowd. Game
// code gives destinations and orders; the agent owns the position and writes it to the
// transform every frame (after the per-frame steps and routines). Moving the transform by hand
// teleports the agent there. While the component or its object is disabled the agent is out
// of the crowd; enabling it again places it where its object stands.
class NavAgent : public Component {
public:
  float radius = 0.5f;          // read when the agent joins the crowd
  float height = 2.0f;          // read when the agent joins the crowd
  float angularSpeed = 120.0f;  // degrees per second of turning toward the way it moves
  bool updateRotation = true;   // turn the object toward the way it moves

  static void reflect(Reflect<NavAgent>& r);

  // Top speed in units per second and acceleration in units per second squared; the crowd takes
  // a new value at once.
  float speed() const { return speed_; }
  void setSpeed(float unitsPerSecond);
  float acceleration() const { return acceleration_; }
  void setAcceleration(float unitsPerSecondSquared);

  // Heads for the mesh point nearest target. False, changing nothing, while the agent is off
  // the mesh or out of the crowd, or when no mesh lies near target.
  bool setDestination(const glm::vec3& target);
  // Halts where it is at once and holds there, keeping its path, until released.
  void stop();
  void release();
  bool isStopped() const { return stopped_; }

  // True from setDestination on (while the path is planned, followed, held by stop or by a
  // speed of 0, and after arrival) until planning fails or the agent leaves the crowd.
  bool hasPath() const;
  // Along the path to its end; 0 without a path.
  float remainingDistance() const;
  // The path's corners from here to the destination; empty without a path.
  std::vector<glm::vec3> pathCorners() const;
  // Over the mesh, or beside it within the margin the bake keeps from walls.
  bool isOnNavMesh() const;
  // Teleports the agent and its object, keeping the destination. False when position is off
  // the mesh (the object still moves there).
  bool warp(const glm::vec3& position);
  glm::vec3 velocity() const;

  void onEnable() override;
  void onDisable() override;
  // Speed and acceleration written by the console or a copy reach the crowd.
  void onFieldsChanged() override;

  // The navigation service's side: joining places the agent at its object's position.
  void joinCrowd(NavCrowd* crowd);
  void leaveCrowd();
  // Before the crowd moves: passes on hand-made moves of the transform.
  void pushToCrowd();
  // After the crowd moved: the transform follows the agent.
  void followCrowd(float deltaTime);

private:
  // After writing the transform: later changes of its version are someone else's moves.
  void noteWritten();

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  NavCrowd* crowd_ = nullptr;
  int id_ = -1;
  bool stopped_ = false;
  glm::vec3 written_{0.0f};  // the position last written to the transform
  std::uint64_t writtenVersion_ = 0;
  bool warnedFull_ = false;
};

}  // namespace sl
