/*
 * Checks the level's characters apart from the controller's own tests: the spawner, deaths in
 * scenes that have no controller, and the console commands kill and kill-wave. Some tests build a
 * tiny scene of their own, while the console tests load a full level and pass command lines
 * through run. Those select the level before loading it, and their waits include one extra kStep
 * because the frame that starts the level has not run yet.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "core/GlobalValue.h"
#include "platform/engine/Console.h"
#include "platform/fps/Damageable.h"
#include "platform/fps/PlayerBody.h"

namespace sl::testing {
namespace {

// Keeps where its object stood when it was first enabled, as a soldier keeps its post.
class PostKeeper : public Component {
public:
  static void reflect(Reflect<PostKeeper>&) {}
  // Starts at a position no test uses, so a copy that was never enabled cannot pass for one that
  // kept the right post.
  glm::vec3 post{-1.f};
  void onEnable() override { post = transform().position(); }
};

class LevelCastTest : public LevelPlayTest {
protected:
  LevelCastTest() { registerComponent<PostKeeper>(); }
  void run(const std::string& line) {
    std::ostringstream out;
    // The context lets a command step frames through the fixture. Its output is dropped, so tests
    // judge a command by its effects or by the CheckFailure it throws.
    ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
    Console::execute(context, line);
  }
};

TEST_F(LevelCastTest, SpawnerWithoutTemplatePlacesNothing) {
  loadScene(R"({"objects": [{"name": "Spawner", "components": [{"type": "SpawnNPC"}]}]})");
  frames(2);
  EXPECT_EQ(engine().roots().size(), 1u);
  EXPECT_EQ(warningsContaining(""), 0);
}

TEST_F(LevelCastTest, SpawnerPlacesOneCopyAtItsPoseTheFirstTimeItIsActive) {
  writeTemplate(
      "Grunt",
      R"({"name": "Grunt", "position": [9, 0, 9], "components": [{"type": "Damageable"}, {"type": "PostKeeper"}]})");
  loadScene(R"({"objects": [{"name": "Spawner", "position": [3, 0, 4], "rotation": [0, 45, 0],
    "components": [{"type": "SpawnNPC", "npcObj": "Grunt"}]}]})");
  frames(1);
  GameObject& grunt = object("Grunt");
  // Equal only if the copy was moved to the spawner before it was enabled; otherwise the post
  // would still be the template's position.
  EXPECT_EQ(grunt.getComponent<PostKeeper>()->post, grunt.transform().position());
  EXPECT_NEAR(grunt.transform().position().x, 3.f, 1e-4f);
  EXPECT_NEAR(grunt.transform().position().z, 4.f, 1e-4f);
  EXPECT_NEAR(grunt.transform().eulerAngles().y, 45.f, 1e-3f);
  object("Spawner").setActive(false);
  // Becoming active a second time must not place another copy, which the count of roots named
  // "Grunt" confirms.
  object("Spawner").setActive(true);
  frames(1);
  int copies = 0;
  for (GameObject* root : engine().roots()) copies += root->name() == "Grunt";
  EXPECT_EQ(copies, 1);
}

TEST_F(LevelCastTest, DeathsInASceneWithoutControllersAreSkipped) {
  loadScene(R"({"objects": [
    {"name": "Soldier", "components": [{"type": "Damageable"}]},
    {"name": "Hero", "components": [{"type": "PlayerBody"}, {"type": "PlayerController"}]},
    {"name": "Bystander", "components": [{"type": "PlayerBody"}]}]})");
  frames(1);
  object("Soldier").getComponent<Damageable>()->applyDamage({.damage = 500.f, .byPlayer = true});
  object("Hero").getComponent<PlayerBody>()->applyDamage({.damage = 500.f});
  object("Bystander").getComponent<PlayerBody>()->applyDamage({.damage = 500.f});
  // Longer than the 3 s after which a failed mission opens its window in a level with a
  // controller.
  seconds(4.0);
  EXPECT_TRUE(log().contains("Enemy Die"));
  EXPECT_TRUE(log().contains("Mission Failed"));
  EXPECT_FALSE(exists("winMissionFail"));
}

TEST_F(LevelCastTest, KillWaveDoesNothingWhileTheWaveIsPrepared) {
  GlobalValue::SetSelectedLevel(0);
  loadLevels({{2, 1}});
  // Between the counter at 0.5 s and the release at 1.5 s: the wave has been announced but its
  // soldiers are not yet in play.
  seconds(1.0);
  run("kill-wave");
  seconds(0.5 + kStep);
  EXPECT_EQ(text("txtTargetEnemy"), "0/2");
  EXPECT_FALSE(object("levelObj0/waves0/enemies0").getComponent<Damageable>()->isDead());
}

TEST_F(LevelCastTest, KillWaveClearsTheWaveBeingFoughtOnly) {
  GlobalValue::SetSelectedLevel(0);
  loadLevels({{3, 2}});
  seconds(1.5 + kStep);
  run("kill levelObj0/waves0/enemies1");
  EXPECT_EQ(text("txtTargetEnemy"), "1/3");
  // Kills the two soldiers still standing and skips the one already dead, so the counter goes from
  // 1/3 to exactly 3/3.
  run("kill-wave");
  EXPECT_EQ(text("txtTargetEnemy"), "3/3");
  EXPECT_TRUE(active("waveGlowImages0"));
  EXPECT_FALSE(active("waveGlowImages1"));
  EXPECT_FALSE(object("levelObj0/waves1/enemies0").getComponent<Damageable>()->isDead());
  run("kill-wave");  // the next wave is still being prepared
  EXPECT_EQ(GameController::waveCount(), 1);
}

TEST_F(LevelCastTest, KillRefusesAnObjectWithoutHitPoints) {
  GlobalValue::SetSelectedLevel(0);
  loadLevels({{1}});
  // The first name exists but has nothing to damage and the second does not exist; both are
  // refused by throwing.
  EXPECT_THROW(run("kill winMain"), CheckFailure);
  EXPECT_THROW(run("kill nobody"), CheckFailure);
}

TEST_F(LevelCastTest, KillRefusesACharacterWhoseWaveIsNotReleased) {
  GlobalValue::SetSelectedLevel(0);
  loadLevels({{2, 1}});
  seconds(1.5 + kStep);
  // The second wave stays unreleased while the first is fought. Counting this death would credit
  // the first wave with a kill it did not have.
  EXPECT_THROW(run("kill levelObj0/waves1/enemies0"), CheckFailure);
  EXPECT_EQ(text("txtTargetEnemy"), "0/2");
  EXPECT_FALSE(object("levelObj0/waves1/enemies0").getComponent<Damageable>()->isDead());
}

TEST_F(LevelCastTest, KillOnThePlayerFailsTheMission) {
  GlobalValue::SetSelectedLevel(0);
  loadLevels({{1}});
  seconds(1.0);
  // Works before the first wave is released, since the player does not belong to any wave.
  run("kill player");
  EXPECT_TRUE(log().contains("Mission Failed"));
  seconds(3.0 + kStep);
  EXPECT_TRUE(exists("winMissionFail"));
}

}  // namespace
}  // namespace sl::testing
