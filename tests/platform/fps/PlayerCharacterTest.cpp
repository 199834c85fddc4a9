/*
 * Works the player's character through its buttons and axes, runs frames and reads the aim, the
 * body's motion and the transforms. It covers zooming, use orders, death and relocation. Each test
 * loads the rig itself, before it touches any of the rig's objects, because some need extra
 * objects or another starting height. The tests about dying also add a PlayerBody, to have
 * something to damage.
 */
#include "platform/fps/PlayerCharacter.h"

#include <optional>

#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "platform/fps/GameHooks.h"
#include "platform/fps/PlayerBody.h"
#include "platform/fps/PlayerRelocation.h"

namespace sl::testing {
namespace {

class PlayerCharacterTest : public PlayerRigTest {
protected:
  void lookFromEyeHeight() { object("rig").transform().setPosition({0.f, 1.6f, 0.f}); }
};

TEST_F(PlayerCharacterTest, ZoomTogglesAimingAndAReloadEndsIt) {
  loadRig();
  tap("Zoom");
  frames(2);
  EXPECT_TRUE(player->aiming);
  // Time for the weapon to swing over: its pivot rests at x = 0 while aiming and at 0.2 otherwise.
  seconds(0.5);
  EXPECT_NEAR(object("weaponPivot").transform().localPosition().x, 0.f, 0.01f);
  aimAndBob->reloading = true;
  frames(1);
  EXPECT_FALSE(player->aiming);
  tap("Zoom");
  frames(2);
  EXPECT_FALSE(player->aiming);  // not while the reload lasts
  aimAndBob->reloading = false;
  // If the tap made during the reload had been remembered, this one would switch the aim off
  // again.
  tap("Zoom");
  frames(2);
  EXPECT_TRUE(player->aiming);
  tap("Zoom");
  frames(2);
  EXPECT_FALSE(player->aiming);
  seconds(0.5);
  EXPECT_NEAR(object("weaponPivot").transform().localPosition().x, 0.2f, 0.01f);
}

TEST_F(PlayerCharacterTest, UseCommandsTheSoldierInViewOrOrdersAMoveToThePointInView) {
  loadRig(R"({"name": "Soldier", "position": [0, 1, 6], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}]},
             {"name": "Ground Marker", "position": [3, 0.5, 6], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},)");
  std::string commanded;
  std::optional<glm::vec3> movedTo;
  // The first callback answers whether the object in view took the command. The soldier does, so
  // no move follows; the marker declines, and the second callback gets the point.
  gameHooks().useOrders = {[&](GameObject& aimed) {
                             commanded = aimed.name();
                             return aimed.name() == "Soldier";
                           },
                           [&](const glm::vec3& point) { movedTo = point; }};
  lookFromEyeHeight();
  // Straight ahead through the player's own leaning head: the soldier behind it is commanded.
  object("rig").transform().setPosition({0.f, 1.f, 0.f});
  tap("Use");
  frames(2);
  EXPECT_EQ(commanded, "Soldier");
  EXPECT_FALSE(movedTo);

  look->yaw = 26.565f;  // toward the marker, 3 across and 6 ahead
  object("rig").transform().setPosition({0.f, 0.5f, 0.f});
  frames(1);
  tap("Use");
  frames(2);
  EXPECT_EQ(commanded, "Ground Marker");
  ASSERT_TRUE(movedTo);
  // The marker is 1 deep and centred on z = 6, so its near face is at 5.5: the point is where the
  // view meets the surface, not the object's centre.
  EXPECT_NEAR(movedTo->z, 5.5f, 0.05f);

  movedTo.reset();
  commanded.clear();
  look->yaw = 180.f;  // nothing behind but the sky
  frames(1);
  tap("Use");
  frames(2);
  EXPECT_EQ(commanded, "");
  EXPECT_FALSE(movedTo);
}

TEST_F(PlayerCharacterTest, DeathEndsSlowMotionLetsGoOfTheControlsAndStopsTheSprint) {
  loadRig();
  PlayerBody* hitPoints = object("player").addComponent<PlayerBody>();
  frames(1);
  setAxis("Vertical", 1.f);
  hold("Sprint");
  seconds(0.3);
  ASSERT_TRUE(body->sprinting());
  Time::setTimeScale(0.25f);
  hitPoints->applyDamage({.damage = 500.f});
  // No frame has run since the damage, so these three must be done by the time applyDamage
  // returns.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(body->sprinting());
  EXPECT_FLOAT_EQ(controls->moveY, 0.f);
  const glm::vec3 at = object("player").transform().position();
  // The axis and the sprint button are still held down, so standing still shows that the controls
  // stay let go.
  seconds(0.5);
  EXPECT_FALSE(body->sprinting());
  EXPECT_NEAR(glm::length(object("player").transform().position() - at), 0.f, 1e-3f);
}

TEST_F(PlayerCharacterTest, ADeathWhileFrozenLeavesTheGameFrozen) {
  loadRig();
  PlayerBody* hitPoints = object("player").addComponent<PlayerBody>();
  frames(1);
  // Unlike the slow motion above, a scale of 0 must outlast the death.
  Time::setTimeScale(0.f);
  hitPoints->applyDamage({.damage = 500.f});
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
}

TEST_F(PlayerCharacterTest, RelocationPlacesThePlayerAtRestFacingTheNewHeadingAndReportsIt) {
  loadRig("", "[0, 8, 0]");
  seconds(0.5);  // falling
  ASSERT_GT(body->fallingDistance(), 1.f);
  int reports = 0;
  gameHooks().relocationReport = [&](PlayerRelocation&) { ++reports; };
  auto* relocation = object("player").getComponent<PlayerRelocation>();
  // Of this rotation only the 90 degree heading may survive; the pitch of 20 and the roll of 5
  // would leave the player tilted.
  relocation->moveTo({10.f, 0.f, 5.f}, math::fromEuler(20.f, 90.f, 5.f));
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(relocation->movedTime, Time::time());
  EXPECT_FLOAT_EQ(look->yaw, 90.f);
  EXPECT_FLOAT_EQ(body->fallingDistance(), 0.f);
  // The peak is kept over all 30 frames, because a distance cleared on landing would not show in a
  // single check at the end.
  float highest = 0.f;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    highest = std::max(highest, body->fallingDistance());
  }
  EXPECT_LT(highest, 0.1f);  // the drop before the move is not counted
  EXPECT_TRUE(body->grounded());
  const Transform& at = object("player").transform();
  EXPECT_NEAR(glm::distance(at.position(), glm::vec3(10.f, 0.f, 5.f)), 0.f, 0.05f);
  EXPECT_NEAR(at.forward().x, 1.f, 1e-4f);  // upright, facing +x
}

}  // namespace
}  // namespace sl::testing
