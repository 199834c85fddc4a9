#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace sl {

class NavPathfinder;
class PositionClaims;

// Whether a soldier with its eye at `eye` sees `aim`: the soldier's own sight rule, so that a
// position never promises a view the soldier would not have there.
using SightTest = std::function<bool(glm::vec3 eye, glm::vec3 aim)>;

// What a soldier asks for: a point on the navigation mesh from which to shoot at a target.
struct PositionRequest {
  const void* owner = nullptr;  // the asking soldier; its own claim does not count against it
  glm::vec3 from{0.0f};         // where the soldier stands
  glm::vec3 target{0.0f};       // where the target stands (its feet)
  // Points on the target a line of sight may end at, tried in this order (chest, then head); a
  // position is covered when a crouched eye there does not see the first.
  std::vector<glm::vec3> aimPoints;
  float shootRange = 15.0f;  // a position lies nearer the target than this, feet to feet
  float standingEye = 1.6f;  // eye heights above a position, standing and crouched
  float crouchedEye = 1.0f;
  float maxPathLength = 120.0f;        // along the mesh from `from`
  float clearance = 2.0f;              // no other soldier stands, and no other claim lies, this near
  int ringPoints = 16;                 // points on each of the four rings around the target
  int nearPoints = 8;                  // points on each of the two small rings around the soldier
  std::vector<glm::vec3> pathPoints;   // the soldier's current path, from here to its end
  std::vector<glm::vec3> coverPoints;  // cover a designer placed
  std::vector<glm::vec3> others;       // where the other soldiers stand
  SightTest sight;
};

struct PositionCandidate {
  enum class Source { Ring, RaisedRing, Path, Cover, Near };
  // Pending until weighed or dropped; Skipped when a better point was certain before its turn.
  enum class Verdict { Pending, Skipped, OutsideRange, Claimed, NoSight, Unreachable, Passed };

  glm::vec3 point{0.0f};
  Source source = Source::Ring;
  Verdict verdict = Verdict::Pending;
  float bound = 0.0f;       // the best score it could reach, before any ray or path
  float score = 0.0f;       // once Passed
  float pathLength = 0.0f;  // once Passed
  bool covered = false;     // solid at crouch height between it and the target
  bool standingSight = false;
  int sightAim = -1;  // which of the request's aim points it saw
  int sightRays = 0;  // rays cast for its sight (the cover ray apart)
};

// One tactical position query in three phases: generate candidates on the mesh (rings around the
// target inside the weapon's band, points along the soldier's path, designer cover, and a few
// steps around the soldier for one whose ground is cut off from the rest), filter them
// (inside the range, unclaimed, in sight of the target, reachable within the path cap; cheapest
// first) and weigh the rest (path length, distance band, cover, height, how much of the target
// shows). Candidates are taken
// best bound first and the query stops as soon as none left could beat the best found, so most
// candidates never cost a ray. Work is done in slices under a budget of rays and path searches.
class PositionQuery {
public:
  // Preferred distance band, as fractions of the shooting range.
  static constexpr float kBandNear = 0.4f;
  static constexpr float kBandFar = 0.8f;
  // Radii of the rings of candidates around the target, as fractions of the shooting range.
  static constexpr std::array<float, 4> kRingFractions{0.45f, 0.6f, 0.75f, 0.9f};

  // Point `index` of a ring, at the soldier's height, before it is snapped to the mesh; and the
  // half extents of the box in which a candidate of that source snaps.
  static glm::vec3 ringSample(const PositionRequest& request, float fraction, int index);
  static glm::vec3 snapExtents(const PositionRequest& request, PositionCandidate::Source source);

  explicit PositionQuery(PositionRequest request);

  // Does up to `budget` rays and path searches (at least one step when budget > 0); returns how
  // many it did. The first call generates the candidates (mesh look-ups, no rays).
  int advance(int budget, const NavPathfinder& paths, const PositionClaims& claims);
  bool done() const { return done_; }

  const PositionRequest& request() const { return request_; }
  const std::vector<PositionCandidate>& candidates() const { return candidates_; }
  // The best candidate once done; null when none passed.
  const PositionCandidate* chosen() const;

  // Weights of the score's parts.
  static constexpr float kPathWeight = 1.0f;
  static constexpr float kBandWeight = 1.0f;
  static constexpr float kCoverWeight = 0.75f;
  static constexpr float kHeightWeight = 0.25f;
  // Seeing the first aim point (the chest) rather than only a later one (the head over a wall).
  static constexpr float kFirstAimWeight = 0.5f;

private:
  void generate(const NavPathfinder& paths);
  void addCandidate(const NavPathfinder& paths, glm::vec3 around, PositionCandidate::Source source);
  // One step of the candidate's filters and weights; returns the rays and paths it spent.
  int evaluate(PositionCandidate& candidate, const NavPathfinder& paths, const PositionClaims& claims);
  bool failsCheapFilters(PositionCandidate& candidate, const PositionClaims& claims) const;
  int testSight(PositionCandidate& candidate);
  float bandScore(glm::vec3 point) const;
  float heightScore(glm::vec3 point) const;

  PositionRequest request_;
  std::vector<PositionCandidate> candidates_;
  size_t next_ = 0;  // candidates before this one are settled
  int stage_ = 0;    // how far the candidate at next_ has come
  int best_ = -1;
  bool generated_ = false;
  bool done_ = false;
};

}  // namespace sl
