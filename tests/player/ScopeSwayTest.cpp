#include "player/ScopeSway.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ViewRig.h"
#include "platform/fps/BodyProbe.h"
#include "platform/input/InputService.h"

namespace sl::testing {
namespace {

class ScopeSwayTest : public ViewRigTest {
protected:
  void SetUp() override {
    loadViewRig(R"({"name": "ScopeSway", "components": [{"type": "ScopeSway", "look": "rig", "player": "player"}]},)");
    waitUntilRaised();
    look = object("rig").getComponent<PlayerLook>();
    sway = object("ScopeSway").getComponent<ScopeSway>();
  }

  // Scoped at `magnification` (of the 60-degree view) and settled there.
  void scopeAt(float magnification) {
    slider->setValue(ScopeHandler::fieldOfViewFor(magnification, 60.f));
    if (!ScopeHandler::toggleZoom()) tap("Zoom");
    seconds(2.0);
  }

  // The farthest the view strays from where it is held, degrees, over `duration` seconds.
  float swayOver(double duration) {
    float widest = 0.f;
    for (int frame = 0; frame < int(duration * 60.0); ++frame) {
      frames(1);
      widest = std::max(widest, std::hypot(look->swayX, look->swayY));
    }
    return widest;
  }

  void holdSteady(bool held) {
    VirtualInput& input = engine().service<InputService>().virtualInput();
    if (held) input.press("Steady", InputService::kConsoleHolder);
    else input.release("Steady", InputService::kConsoleHolder);
  }

  PlayerLook* look = nullptr;
  ScopeSway* sway = nullptr;
};

TEST_F(ScopeSwayTest, TheViewStaysStillUntilTheScopeIsUpAndThenSwaysMoreTheMoreItMagnifies) {
  EXPECT_EQ(swayOver(2.0), 0.f) << "unscoped";
  scopeAt(2.f);
  const float low = swayOver(5.0);
  scopeAt(8.f);
  const float high = swayOver(5.0);
  EXPECT_GT(low, 0.05f);
  EXPECT_GT(high, low * 1.3f);
  // Crouched, the same scope sways less.
  BodyProbe(*object("player").getComponent<BodyMovement>()).crouched() = true;
  seconds(1.0);
  EXPECT_LT(swayOver(5.0), high * 0.8f);
}

TEST_F(ScopeSwayTest, AHeldBreathAlmostStopsTheSwayAndOneHeldToItsEndLeavesItStronger) {
  scopeAt(6.f);
  const float rested = swayOver(5.0);
  holdSteady(true);
  seconds(0.8);
  EXPECT_TRUE(sway->holdingBreath);
  EXPECT_LT(swayOver(2.0), rested * 0.15f);
  // The breath runs out 4 s after it was taken; holding on does not stop the sway then.
  seconds(1.4);
  EXPECT_FALSE(sway->holdingBreath);
  EXPECT_TRUE(sway->exhausted);
  seconds(0.6);
  EXPECT_GT(swayOver(3.0), rested * 1.3f);
  // Until the breath is back it cannot be taken again.
  EXPECT_FALSE(sway->holdingBreath);
  holdSteady(false);
  seconds(2.0);
  EXPECT_FALSE(sway->exhausted);
  EXPECT_FLOAT_EQ(sway->breath, 1.f);
}

}  // namespace
}  // namespace sl::testing
