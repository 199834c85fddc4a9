/*
 * Draws what a soldier senses and plans: its last sight ray, its ranges, its path, a state label
 * and the firing positions it last weighed. It only reads the soldier's state, so drawing changes
 * no decision. Candidates are gone through twice, first to find the span of scores and then to
 * colour each one within that span.
 */
#include <algorithm>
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
// Candidates: weighed ones from red (worst) to green (best); those another soldier has claimed
// magenta, other dropped ones dark, skipped ones pale. The soldier's own chosen point is cyan.
constexpr glm::vec4 kWorst{1.f, 0.15f, 0.1f, 1.f};
constexpr glm::vec4 kBest{0.1f, 1.f, 0.2f, 1.f};
constexpr glm::vec4 kDropped{0.35f, 0.35f, 0.35f, 0.8f};
constexpr glm::vec4 kSkipped{0.75f, 0.75f, 0.75f, 0.5f};
constexpr glm::vec4 kChosen{0.2f, 0.9f, 1.f, 1.f};
constexpr glm::vec4 kClaimed{1.f, 0.3f, 1.f, 1.f};
constexpr float kCandidateMark = 0.6f;
constexpr float kChosenMark = 1.2f;

// An upright tick of a candidate's colour.
void mark(DebugDraw& debug, glm::vec3 at, float height, const glm::vec4& color) {
  debug.line(at, at + glm::vec3(0.f, height, 0.f), color);
}

glm::vec4 candidateColor(const PositionCandidate& c, float lowest, float highest) {
  using Verdict = PositionCandidate::Verdict;
  // A candidate still pending has no verdict yet and is shown like a skipped one.
  if (c.verdict == Verdict::Skipped || c.verdict == Verdict::Pending) return kSkipped;
  if (c.verdict == Verdict::Claimed) return kClaimed;
  if (c.verdict != Verdict::Passed) return kDropped;
  // Scores from 2 to 6 put a 3 at 0.25, a quarter of the way from red to green. When all passed
  // scores are equal there is no span to divide by, and they show as best.
  const float t = highest > lowest ? (c.score - lowest) / (highest - lowest) : 1.f;
  return kWorst + (kBest - kWorst) * t;
}

void drawQuery(DebugDraw& debug, const PositionQuery& query) {
  float lowest = 0.f, highest = 0.f;
  bool any = false;
  for (const PositionCandidate& c : query.candidates()) {
    if (c.verdict != PositionCandidate::Verdict::Passed) continue;
    // The first passed score starts the span instead of zero, so scores 4 and 7 span 4 to 7, not 0
    // to 7. If none passed, the span stays unused.
    lowest = any ? std::min(lowest, c.score) : c.score;
    highest = any ? std::max(highest, c.score) : c.score;
    any = true;
  }
  for (const PositionCandidate& c : query.candidates())
    mark(debug, c.point, kCandidateMark, candidateColor(c, lowest, highest));
}

}  // namespace

void AI::drawDebugView() const {
  DebugDraw& debug = Engine::current().service<DebugDraw>();
  // Raised slightly so that the rings don't lie in the plane of the feet.
  const glm::vec3 feet = transform().position() + glm::vec3(0.f, 0.05f, 0.f);
  // Until a first ray is cast both ends are still at the world origin, so nothing is drawn.
  if (sightCast_) debug.line(sightFrom_, sightTo_, targetVisible ? kSeen : kBlocked);
  debug.circle(feet, listenRange, kListen, 48);
  debug.circle(feet, ranges.shootRange, kShoot, 48);
  // The range in use, which can differ from the designer's attackRange.
  debug.circle(feet, attackRangeAmt, kAttack, 64);
  if (agent) {
    const std::vector<glm::vec3> corners = agent->pathCorners();
    // Starts at the second corner, so a path of one corner or none draws nothing.
    for (size_t i = 1; i < corners.size(); ++i) debug.line(corners[i - 1], corners[i], kPath);
  }
  debug.label(transform().position() + upVec * (eyeHeight + 0.6f), stateName(), kLabel);

  // The query and the chosen point are tested separately, as either can be there without the
  // other.
  if (const PositionQuery* query = firingPosition_.lastQuery()) drawQuery(debug, *query);
  if (const auto& chosen = firingPosition_.chosen()) {
    debug.circle(*chosen + glm::vec3(0.f, 0.05f, 0.f), kChosenMark * 0.5f, kChosen, 12);
    mark(debug, *chosen, kChosenMark, kChosen);
  }
}

}  // namespace sl
