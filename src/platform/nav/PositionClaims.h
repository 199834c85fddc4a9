#pragma once
#include <optional>
#include <unordered_map>

#include <glm/vec3.hpp>

namespace sl {

// Where soldiers mean to stand: one claimed point per owner, so that two soldiers never pick the
// same firing position. Owners are opaque keys (the soldier's address).
class PositionClaims {
public:
  void claim(const void* owner, glm::vec3 point);
  void release(const void* owner);
  std::optional<glm::vec3> claimOf(const void* owner) const;
  // Some other owner's claim lies within radius of point (strictly).
  bool claimedNear(glm::vec3 point, float radius, const void* except) const;
  void clear() { claims_.clear(); }

private:
  // Looked up by owner; scanned for nearness, where the order of the scan decides nothing.
  std::unordered_map<const void*, glm::vec3> claims_;
};

}  // namespace sl
