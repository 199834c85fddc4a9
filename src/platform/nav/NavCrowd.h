#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMeshQuery;

namespace sl {

class NavMesh;

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;         // top speed, units per second
  float acceleration = 8.0f;  // units per second squared
};

// One Detour crowd on one navigation mesh: agents that steer along paths and around each
// other. Agents are named by the id addAgent returns. Main thread only. The mesh must
// outlive the crowd.
class NavCrowd {
public:
  // Null, after logging one line, when Detour cannot set up a crowd of that size.
  static std::unique_ptr<NavCrowd> create(NavMesh& mesh, int maxAgents);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Places an agent at position. It joins the mesh when position lies over a polygon, or
  // beside one within the margin the bake keeps from walls (so that an agent standing against
  // a wall still joins) and within the agent's height above or below; otherwise it stays where
  // it is, off the mesh.
  int addAgent(glm::vec3 position, const NavAgentParams& params);
  void removeAgent(int agent);
  // Where an agent of that height placed at position would join the mesh, by addAgent's rule;
  // none when it would stay off the mesh.
  std::optional<glm::vec3> placement(glm::vec3 position, float height) const;

  // Moves the agent to position at once, as addAgent places it, and heads on from there to
  // the destination it had. False when position is off the mesh (the agent then waits there,
  // off the mesh, and its path is gone).
  bool warp(int agent, glm::vec3 position);
  bool isOnMesh(int agent) const;
  // It was over the mesh but every place of the crowd was taken.
  bool wasTurnedAway(int agent) const;
  int capacity() const;

  // Heads for the mesh point nearest target (within 2 units across, 4 up or down). The path is
  // planned during the following updates; hasPath is true from now on. False, changing
  // nothing, when the agent is off the mesh or no polygon is near target.
  bool setDestination(int agent, glm::vec3 target);
  // The mesh point setDestination would head for; none when no polygon is near target.
  std::optional<glm::vec3> destinationFor(glm::vec3 target) const;
  // A path is being planned or followed, also while stopped or at speed 0; it stays after
  // arrival until the next destination. False when planning found no way.
  bool hasPath(int agent) const;
  // Along the path to its end (the target, or the nearest reachable point); the straight
  // distance while the path is still being planned; 0 without a path.
  float remainingDistance(int agent) const;
  // The corners of the path still ahead, from the agent's position to the target; empty without
  // a path.
  std::vector<glm::vec3> pathCorners(int agent) const;

  // Stopping halts the agent where it is at once and holds it there, keeping its path;
  // releasing lets it move on along it.
  void stop(int agent);
  void release(int agent);
  bool isStopped(int agent) const;

  // A speed of 0 keeps the path but does not move; the agent slows at its acceleration.
  void setSpeed(int agent, float speed);
  void setAcceleration(int agent, float acceleration);
  const NavAgentParams& params(int agent) const;

  glm::vec3 position(int agent) const;
  glm::vec3 velocity(int agent) const;

  // Advances every agent by dt seconds; nothing moves when dt is 0 or less.
  void update(float dt);

  dtCrowd& detour() { return *crowd_; }

private:
  struct Slot {
    bool used = false;
    int crowdIndex = -1;  // -1 while off the mesh
    NavAgentParams params;
    bool stopped = false;
    glm::vec3 position{0.0f};  // where it waits while off the mesh
    bool turnedAway = false;   // the crowd was full when it last tried to join
  };

  struct FreeCrowd {
    void operator()(dtCrowd* crowd) const;
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* query) const;
  };

  NavCrowd(std::unique_ptr<dtCrowd, FreeCrowd> crowd, std::unique_ptr<dtNavMeshQuery, FreeQuery> query,
           float placementMargin);
  void place(Slot& slot, glm::vec3 position);
  std::optional<glm::vec3> destinationPoint(glm::vec3 target, std::uint64_t* ref) const;
  void applyParams(const Slot& slot);
  static dtCrowdAgentParams detourParams(const Slot& slot);
  const Slot& slot(int agent) const;
  Slot& slot(int agent);

  std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;  // for placement and path lengths
  float placementMargin_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
};

}  // namespace sl
