/*
 * Maps each owner to one claimed point; claimedNear walks the map linearly, so its cost grows with
 * the number of claims.
 */
#include "platform/nav/PositionClaims.h"

#include <glm/geometric.hpp>

namespace sl {

// A second claim by the same owner replaces its first.
void PositionClaims::claim(const void* owner, glm::vec3 point) { claims_[owner] = point; }

void PositionClaims::release(const void* owner) { claims_.erase(owner); }

std::optional<glm::vec3> PositionClaims::claimOf(const void* owner) const {
  const auto found = claims_.find(owner);
  if (found == claims_.end()) return std::nullopt;
  return found->second;
}

bool PositionClaims::claimedNear(glm::vec3 point, float radius, const void* except) const {
  for (const auto& [owner, claimed] : claims_)
    if (owner != except && glm::distance(claimed, point) < radius) return true;
  return false;
}

}  // namespace sl
