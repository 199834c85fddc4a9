#pragma once
#include "platform/fps/BodyMovement.h"

namespace sl {

// Tests' seam into the player body's run-time state: a stance, a sprint, a lean or a dropped
// object set by hand, as the body's own step would leave them.
class BodyProbe {
public:
  explicit BodyProbe(BodyMovement& body) : body_(body) {}
  bool& crouched() { return body_.crouched_; }
  bool& prone() { return body_.prone_; }
  bool& sprinting() { return body_.sprinting_; }
  float& capsuleHeight() { return body_.capsuleHeight_; }
  float& leanAmount() { return body_.leanAmount_; }
  float& dropTime() { return body_.dropTime_; }

private:
  BodyMovement& body_;
};

}  // namespace sl
