#include "platform/nav/PositionQuery.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/nav/NavPathfinder.h"
#include "platform/nav/PositionClaims.h"

namespace sl {
namespace {

constexpr float kPathSpacing = 4.0f;
constexpr int kMaxPathCandidates = 16;
// Two candidates this near are one place.
constexpr float kMergeDistance = 1.0f;
// A ring point snaps to the mesh within this much sideways; up and down as far as the target
// stands above or below the soldier, and a storey more.
constexpr float kSnapAcross = 2.0f;
constexpr float kSnapStorey = 4.0f;
// A soldier on a roof looks for ring points on the ground too, this far down at least.
constexpr float kRingDrop = 12.0f;
// Radii of the small rings around the soldier itself: along its roof or wall walk.
constexpr float kNearRadii[] = {3.0f, 6.0f};
// Height advantage counts up to this many units above or below the target.
constexpr float kHeightScale = 10.0f;

enum Stage { kCheap = 0, kSight = 1, kCover = 2, kPath = 3 };

}  // namespace

PositionQuery::PositionQuery(PositionRequest request) : request_(std::move(request)) {}

const PositionCandidate* PositionQuery::chosen() const {
  return done_ && best_ >= 0 ? &candidates_[static_cast<size_t>(best_)] : nullptr;
}

int PositionQuery::advance(int budget, const NavPathfinder& paths, const PositionClaims& claims) {
  if (!generated_) generate(paths);
  int spent = 0;
  while (!done_ && spent < budget) {
    if (next_ >= candidates_.size()) {
      done_ = true;
      break;
    }
    spent += evaluate(candidates_[next_], paths, claims);
    if (candidates_[next_].verdict == PositionCandidate::Verdict::Pending) continue;
    if (candidates_[next_].verdict == PositionCandidate::Verdict::Passed &&
        (best_ < 0 || candidates_[next_].score > candidates_[static_cast<size_t>(best_)].score))
      best_ = static_cast<int>(next_);
    ++next_;
    stage_ = kCheap;
    // Taken best bound first: once the best found reaches the next bound, nothing left can win.
    if (best_ >= 0 && next_ < candidates_.size() &&
        candidates_[static_cast<size_t>(best_)].score >= candidates_[next_].bound) {
      for (size_t i = next_; i < candidates_.size(); ++i) candidates_[i].verdict = PositionCandidate::Verdict::Skipped;
      next_ = candidates_.size();
    }
  }
  return spent;
}

void PositionQuery::generate(const NavPathfinder& paths) {
  generated_ = true;
  candidates_.reserve(2 * kRingFractions.size() * static_cast<size_t>(request_.ringPoints) + kMaxPathCandidates +
                      request_.coverPoints.size() + 2 * static_cast<size_t>(request_.nearPoints));
  // A target up on a roof or a wall is ringed again at its own height, where other roofs and
  // walls may look across at it.
  const bool raised = std::abs(request_.target.y - request_.from.y) > kSnapStorey;
  for (const float fraction : kRingFractions)
    for (int i = 0; i < request_.ringPoints; ++i) {
      const glm::vec3 sample = ringSample(request_, fraction, i);
      addCandidate(paths, sample, PositionCandidate::Source::Ring);
      if (raised) addCandidate(paths, {sample.x, request_.target.y, sample.z}, PositionCandidate::Source::RaisedRing);
    }
  int onPath = 0;
  for (size_t i = 1; i < request_.pathPoints.size() && onPath < kMaxPathCandidates; ++i) {
    const glm::vec3 a = request_.pathPoints[i - 1];
    const glm::vec3 b = request_.pathPoints[i];
    const float length = glm::distance(a, b);
    for (float along = kPathSpacing; along <= length && onPath < kMaxPathCandidates; along += kPathSpacing, ++onPath)
      addCandidate(paths, a + (b - a) * (along / length), PositionCandidate::Source::Path);
  }
  for (const glm::vec3& cover : request_.coverPoints) addCandidate(paths, cover, PositionCandidate::Source::Cover);
  for (const float radius : kNearRadii)
    for (int i = 0; i < request_.nearPoints; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(request_.nearPoints);
      addCandidate(paths, request_.from + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius),
                   PositionCandidate::Source::Near);
    }

  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const PositionCandidate& a, const PositionCandidate& b) { return a.bound > b.bound; });
}

glm::vec3 PositionQuery::ringSample(const PositionRequest& request, float fraction, int index) {
  const float radius = fraction * request.shootRange;
  const float angle = 6.2831853f * static_cast<float>(index) / static_cast<float>(request.ringPoints);
  return {request.target.x + std::cos(angle) * radius, request.from.y, request.target.z + std::sin(angle) * radius};
}

glm::vec3 PositionQuery::snapExtents(const PositionRequest& request, PositionCandidate::Source source) {
  const float vertical = source == PositionCandidate::Source::Ring
                             ? std::max(std::abs(request.target.y - request.from.y), kRingDrop) + kSnapStorey
                             : kSnapStorey;
  return {kSnapAcross, vertical, kSnapAcross};
}

void PositionQuery::addCandidate(const NavPathfinder& paths, glm::vec3 around, PositionCandidate::Source source) {
  const std::optional<glm::vec3> point = paths.nearestPoint(around, snapExtents(request_, source));
  if (!point) return;
  for (const PositionCandidate& other : candidates_) {
    const glm::vec3 apart = other.point - *point;
    if (glm::dot(apart, apart) < kMergeDistance * kMergeDistance) return;
  }
  PositionCandidate candidate;
  candidate.point = *point;
  candidate.source = source;
  // No path is shorter than the straight line, and any point might turn out covered.
  const float shortestPath = glm::distance(request_.from, *point);
  candidate.bound = kBandWeight * bandScore(*point) + kHeightWeight * heightScore(*point) + kCoverWeight +
                    kFirstAimWeight - kPathWeight * shortestPath / request_.maxPathLength;
  candidates_.push_back(candidate);
}

int PositionQuery::evaluate(PositionCandidate& candidate, const NavPathfinder& paths, const PositionClaims& claims) {
  using Verdict = PositionCandidate::Verdict;
  switch (stage_) {
    case kCheap:
      if (!failsCheapFilters(candidate, claims)) stage_ = kSight;
      return 0;
    case kSight: return testSight(candidate);
    case kCover: {
      // Hidden when crouched, in sight when standing: it can duck and rise to shoot.
      const glm::vec3 crouched = candidate.point + glm::vec3(0.0f, request_.crouchedEye, 0.0f);
      candidate.covered = !request_.sight(crouched, request_.aimPoints.front());
      stage_ = kPath;
      return 1;
    }
    default: {
      const std::optional<float> length = paths.pathLength(request_.from, candidate.point, request_.maxPathLength);
      if (!length) {
        candidate.verdict = Verdict::Unreachable;
        return 1;
      }
      candidate.pathLength = *length;
      candidate.score = kBandWeight * bandScore(candidate.point) + kHeightWeight * heightScore(candidate.point) +
                        (candidate.covered ? kCoverWeight : 0.0f) + (candidate.sightAim == 0 ? kFirstAimWeight : 0.0f) -
                        kPathWeight * *length / request_.maxPathLength;
      candidate.verdict = Verdict::Passed;
      return 1;
    }
  }
}

bool PositionQuery::failsCheapFilters(PositionCandidate& candidate, const PositionClaims& claims) const {
  using Verdict = PositionCandidate::Verdict;
  if (!(glm::distance(candidate.point, request_.target) < request_.shootRange)) {
    candidate.verdict = Verdict::OutsideRange;
    return true;
  }
  bool taken = claims.claimedNear(candidate.point, request_.clearance, request_.owner);
  for (size_t i = 0; i < request_.others.size() && !taken; ++i)
    taken = glm::distance(request_.others[i], candidate.point) < request_.clearance;
  if (taken) {
    candidate.verdict = Verdict::Claimed;
    return true;
  }
  if (request_.aimPoints.empty() || !request_.sight) {
    candidate.verdict = Verdict::NoSight;
    return true;
  }
  return false;
}

// One ray per call: standing eye to each aim point, then the crouched eye to each.
int PositionQuery::testSight(PositionCandidate& candidate) {
  const size_t aims = request_.aimPoints.size();
  const size_t pair = static_cast<size_t>(candidate.sightRays);
  const bool standing = pair < aims;
  const glm::vec3 eye = candidate.point + glm::vec3(0.0f, standing ? request_.standingEye : request_.crouchedEye, 0.0f);
  ++candidate.sightRays;
  if (request_.sight(eye, request_.aimPoints[pair % aims])) {
    candidate.standingSight = standing;
    candidate.sightAim = static_cast<int>(pair % aims);
    stage_ = standing ? kCover : kPath;
  } else if (pair + 1 >= 2 * aims) {
    candidate.verdict = PositionCandidate::Verdict::NoSight;
  }
  return 1;
}

float PositionQuery::bandScore(glm::vec3 point) const {
  const float fraction = glm::distance(point, request_.target) / request_.shootRange;
  if (fraction < kBandNear) return std::max(0.0f, fraction / kBandNear);
  if (fraction <= kBandFar) return 1.0f;
  return std::max(0.0f, (1.0f - fraction) / (1.0f - kBandFar));
}

float PositionQuery::heightScore(glm::vec3 point) const {
  return std::clamp((point.y - request_.target.y) / kHeightScale, -1.0f, 1.0f);
}

}  // namespace sl
