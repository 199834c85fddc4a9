/*
 * Remembers two poses per transform and interpolates between them for drawing. In each simulation
 * step record() is called for the drawn objects, then endStep() once to drop those not recorded.
 * Both blend() forms fall back to the live transform when it has no entry.
 */
#include "platform/render/PoseHistory.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"

namespace sl {

void PoseHistory::record(const Transform& transform) {
  const Pose now{transform.position(), transform.rotation()};
  // Leaves an existing entry untouched; `added` tells the two cases apart.
  auto [it, added] = poses_.try_emplace(&transform);
  Entry& entry = it->second;
  // A newcomer has no previous step: it shows where it is, not sliding in from the origin.
  entry.previous = added ? now : entry.current;
  entry.current = now;
  entry.step = step_;
}

void PoseHistory::endStep() {
  // Entries are keyed by address, so a stale one could lend its old pose to a new object there. In
  // step 7, an entry still stamped 6 goes.
  std::erase_if(poses_, [this](const auto& item) { return item.second.step != step_; });
  ++step_;
}

const PoseHistory::Entry* PoseHistory::find(const Transform& transform) const {
  auto it = poses_.find(&transform);
  return it == poses_.end() ? nullptr : &it->second;
}

void PoseHistory::blend(const Transform& transform, float alpha, glm::vec3& position, glm::quat& rotation) const {
  const Entry* entry = find(transform);
  if (!entry) {
    position = transform.position();
    rotation = transform.rotation();
    return;
  }
  position = glm::mix(entry->previous.position, entry->current.position, alpha);
  rotation = glm::slerp(entry->previous.rotation, entry->current.rotation, alpha);
}

glm::mat4 PoseHistory::blend(const Transform& transform, float alpha) const {
  const glm::mat4 world = transform.localToWorld();
  const Entry* entry = find(transform);
  // From 1 upwards the live matrix is returned, so alpha never extrapolates here.
  if (!entry || alpha >= 1.f) return world;
  const Pose& a = entry->previous;
  const Pose& b = entry->current;
  // An object at rest keeps its exact matrix, without rounding from the work below.
  if (a.position == b.position && a.rotation == b.rotation) return world;
  // Keep the matrix's scale (and any shear from scaled parents): only the rigid part moves.
  const glm::mat3 shape = glm::mat3_cast(glm::inverse(b.rotation)) * glm::mat3(world);
  // Multiplied by `shape`, this rebuilds the matrix: for an object scaled by 2 and turned from 0
  // to 90 degrees, alpha 0.5 gives 45 degrees, still at scale 2.
  const glm::quat rotation = glm::slerp(a.rotation, b.rotation, alpha);
  glm::mat4 out(glm::mat3_cast(rotation) * shape);
  // The matrix built from a mat3 has no translation, so the blended position fills its last
  // column.
  out[3] = glm::vec4(glm::mix(a.position, b.position, alpha), 1.f);
  return out;
}

}  // namespace sl
