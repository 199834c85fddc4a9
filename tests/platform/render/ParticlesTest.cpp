/*
 * Checks how particles fade, fall, spread and count against their limits, by playing small scenes
 * through the engine. A test builds one emitter with the shared helper, emits by hand, advances
 * time, then reads the result from the draw items or from the live counts. The total live count is
 * shared between systems, so the tests also check that it returns to zero when particles expire or
 * their object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/render/Particles.h"
#include "platform/render/RenderRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class ParticlesTest : public EngineTest {
protected:
  // The scenes below name the component by its type string, so it has to be registered before a
  // test loads one.
  ParticlesTest() { registerRenderComponents(); }

  // The fields are pasted into the JSON as they stand, so they must form a valid member list
  // without a trailing comma. The turn of -90 about x points the object's forward axis up.
  Particles& system(const std::string& name, const std::string& fields) {
    loadScene(R"({"objects": [{"name": ")" + name + R"(", "position": [0, 10, 0], "rotation": [-90, 0, 0],
                  "components": [{"type": "Particles", )" +
              fields + "}]}]}");
    return *engine().findAny(name)->getComponent<Particles>();
  }
};

TEST_F(ParticlesTest, ABurstLivesItsLifetimeFallingAndFading) {
  Particles& sparks = system("Sparks", R"("lifetime": 0.5, "speed": 0, "speedVariation": 0, "gravity": 1, "drag": 0,
      "startSize": 0.2, "endSize": 0.1, "startColor": [1, 1, 1, 1], "endColor": [1, 0, 0, 0])");
  EXPECT_EQ(sparks.emit(10), 10);
  // At 0.25 of 0.5 seconds the size is midway between 0.2 and 0.1, and the fall is about 0.31,
  // from 10 to 9.69.
  seconds(0.25);
  std::vector<DrawItem> items;
  sparks.appendDrawItems(items, glm::quat(1.f, 0.f, 0.f, 0.f));
  ASSERT_EQ(items.size(), 10u);
  // Half its life: half way in colour and size, and fallen about g t^2 / 2.
  EXPECT_NEAR(items[0].material->color.g, 0.5f, 0.05f);
  EXPECT_NEAR(items[0].world[0][0], 0.15f, 0.01f);
  EXPECT_NEAR(items[0].world[3][1], 10.f - 0.5f * 9.81f * 0.25f * 0.25f, 0.05f);
  // Together 0.55 seconds, just past the lifetime of 0.5.
  seconds(0.3);
  EXPECT_EQ(sparks.liveCount(), 0);
  EXPECT_EQ(Particles::totalLive(), 0);
}

TEST_F(ParticlesTest, EmissionsBeyondTheBudgetsAreDropped) {
  Particles& puff = system("Puff", R"("maxParticles": 6, "lifetime": 5)");
  EXPECT_EQ(puff.emit(4), 4);
  // Four of six places are taken, so two of these four fit.
  EXPECT_EQ(puff.emit(4), 2);
  EXPECT_EQ(puff.emit(-3), 0);
  puff.maxParticles = Particles::kTotalBudget * 2;
  // The system's own limit is now out of the way; the six still alive count against the total.
  EXPECT_EQ(puff.emit(Particles::kTotalBudget * 2), Particles::kTotalBudget - 6);
  EXPECT_EQ(Particles::totalLive(), Particles::kTotalBudget);
  // Gone with their system, so the shared budget is free again.
  engine().destroy(engine().findAny("Puff"));
  frames(1);
  EXPECT_EQ(Particles::totalLive(), 0);
}

TEST_F(ParticlesTest, ParticlesLeaveWithinTheirSpreadAlongTheForwardAxis) {
  Particles& jet =
      system("Jet", R"("spreadAngle": 10, "speed": 5, "speedVariation": 0, "gravity": 0, "drag": 0, "lifetime": 2)");
  jet.emit(50);
  frames(6);
  std::vector<DrawItem> items;
  jet.appendDrawItems(items, glm::quat(1.f, 0.f, 0.f, 0.f));
  for (const DrawItem& item : items) {
    const glm::vec3 offset = glm::vec3(item.world[3]) - glm::vec3(0.f, 10.f, 0.f);
    // Rotated -90 about x the forward axis points up.
    EXPECT_GT(glm::normalize(offset).y, std::cos(glm::radians(10.f)) - 1e-3f);
  }
}

}  // namespace
}  // namespace sl::testing
