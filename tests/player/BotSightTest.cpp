#include "player/BotSight.h"

#include <gtest/gtest.h>

#include "platform/fps/FpsRegistration.h"
#include "platform/fps/NpcRegistry.h"
#include "platform/fps/PlayerSide.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A soldier that only stands there and joins the registry, all the bot's eyes need of one.
class StandingSoldier : public NpcAgent {
public:
  static void reflect(Reflect<StandingSoldier>& r) { r.field("factionNum", &StandingSoldier::factionNum); }
  void onStart() override {
    if (NpcRegistry* registry = NpcRegistry::find()) registry->add(*this);
  }
  void GoToPosition(glm::vec3, bool) override {}
  void CommandNPC() override {}
  void startSpawn() override {}
  void startTurn(glm::vec3, float, float, bool) override {}
  const PlayerSide& playerSide() const override { return side_; }

private:
  PlayerSide side_;
};

constexpr std::uint32_t kMask = (1u << 0) | (1u << 11) | (1u << 13);

// The view stands 3 behind the player and a little above its shoulders, as a camera over the
// shoulder does, so the ray to a soldier straight ahead crosses the player's capsule and its
// head collider; the soldier, 20 ahead, lists its torso, an arm and only then its head.
class BotSightTest : public EngineTest {
protected:
  BotSightTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerFpsComponents();
    registerComponent<StandingSoldier>();
    engine().service<PhysicsService>();
    loadScene(R"({"objects": [
      {"name": "NPC Manager", "components": [{"type": "NpcRegistry"}]},
      {"name": "view", "position": [0, 1.55, -3], "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "player", "layer": 11, "components": [
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}],
       "children": [{"name": "leanObj", "layer": 11, "position": [0, 1.55, 0],
                     "components": [{"type": "SphereCollider", "radius": 0.2}]}]},
      {"name": "Soldier", "layer": 13, "position": [0, 0, 20], "components": [
        {"type": "StandingSoldier", "factionNum": 2}, {"type": "Damageable", "initialHitPoints": 100}],
       "children": [
         {"name": "torso", "layer": 13, "position": [0, 1.2, 0], "components": [
           {"type": "BoxCollider", "size": [0.44, 0.7, 0.3]}, {"type": "BodyPartDamage", "part": "torso"}]},
         {"name": "arm", "layer": 13, "position": [0.3, 1.2, 0], "components": [
           {"type": "BoxCollider", "size": [0.12, 0.6, 0.12]}, {"type": "BodyPartDamage", "part": "arm", "multiplier": 0.6}]},
         {"name": "head", "layer": 13, "position": [0, 1.71, 0], "components": [
           {"type": "SphereCollider", "radius": 0.13}, {"type": "BodyPartDamage", "part": "head", "multiplier": 4}]}]}
    ]})");
    frames(1);
  }

  BotSight sight(const GameObject* self) {
    return BotSight(*object("view").getComponent<Camera>(), {1280, 720}, self, kMask, 500.f);
  }
  GameObject& object(const std::string& name) { return *engine().findAny(name); }
  NpcAgent& soldier() { return *object("Soldier").getComponent<StandingSoldier>(); }
  const NpcRegistry& registry() { return *NpcRegistry::find(); }
};

TEST_F(BotSightTest, TheViewersOwnBodyAndItsPartsNeverHideASoldier) {
  struct Case {
    const char* viewer;
    const GameObject* self;
    bool seen;
  } cases[] = {{"the player", &object("player"), true},
               // The same body, not the viewer's: it stands in the way like any other.
               {"someone else", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewer);
    const BotSight eyes = sight(c.self);
    EXPECT_EQ(eyes.reaches(object("head").transform().position(), object("Soldier")), c.seen);
    EXPECT_EQ(eyes.look(registry(), &soldier()).size(), c.seen ? 1u : 0u);
  }
}

TEST_F(BotSightTest, ASightingPutsTheHeadFirst) {
  const BotSight eyes = sight(&object("player"));
  struct Case {
    const char* soldier;
    bool focused;
    std::size_t parts;
  } cases[] = {{"the one fought", true, 3}, {"another one", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soldier);
    const auto seen = eyes.look(registry(), c.focused ? &soldier() : nullptr);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen.front().parts.size(), c.parts);
    EXPECT_TRUE(seen.front().parts.front().head);
    EXPECT_FLOAT_EQ(seen.front().parts.front().multiplier, 4.f);
  }
}

}  // namespace
}  // namespace sl::testing
