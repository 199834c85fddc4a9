/*
 * Covers how soldiers come into a level and are sent to a place. The fixture stores a soldier
 * template that the spawners name, so the copies appear while the level runs. The tests then
 * follow a copy's start, its run to a post, timed spawning of hunters and a trigger that orders a
 * placed soldier to walk.
 */
#include "npc/AIProbe.h"
#include "platform/fps/NpcSpawner.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "platform/fps/MoveTrigger.h"

namespace sl::testing {
namespace {

class SpawnerTest : public NpcTest {
protected:
  SpawnerTest() { writeTemplate("Soldier", soldier("Soldier", "[0, 0, 0]", R"("factionNum": 2)")); }
  int lines(const std::string& text) {
    int n = 0;
    for (const LogLine& line : log().lines()) n += line.text == text;
    return n;
  }
};

TEST_F(SpawnerTest, ASpawnedSoldierStartsAtTheSpawnerAndRunsToItsPositionWithOneSpawn) {
  // The spawner's turn of 90 degrees and its place differ from the template's zeros, so the checks
  // show that the copy takes both from the spawner.
  loadLevel(R"({"name": "Spawner", "position": [5, 0, 5], "rotation": [0, 90, 0],
                "components": [{"type": "NpcSpawner", "npcObj": "Soldier", "movePositions": ["post"]}]},
               {"id": "post", "name": "post", "position": [5, 0, 25]})");
  GameObject* copy = engine().find("Soldier");
  ASSERT_NE(copy, nullptr);
  AI& soldier = *copy->getComponent<AI>();
  EXPECT_TRUE(soldier.spawned);
  EXPECT_EQ(soldier.SpawnerComponent.get(), object("Spawner").getComponent<NpcSpawner>());
  EXPECT_NEAR(glm::distance(copy->transform().position(), glm::vec3(5, 0, 5)), 0.f, 0.2f);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90.f, 0.01f);
  // The start position is already the post, 20 away, although the soldier has only just appeared
  // at the spawner.
  EXPECT_EQ(AIProbe(soldier).startPosition(), glm::vec3(5, 0, 25));
  EXPECT_TRUE(soldier.orderedMove);
  ASSERT_TRUE(runUntil([&] { return glm::distance(copy->transform().position(), glm::vec3(5, 0, 25)) < 2.5f; }, 8.0));
  EXPECT_STREQ(soldier.stateName(), "Watching");
}

TEST_F(SpawnerTest, ASoldierPlacedOffTheMeshSpawnsOnlyOnceSoSaysSoOnce) {
  // The floor spans 50 each way from the origin, so 300 is far off the mesh. The second that
  // follows gives a repeated message time to show.
  loadLevel(R"({"name": "Spawner", "position": [300, 0, 300],
                "components": [{"type": "NpcSpawner", "npcObj": "Soldier"}]})");
  seconds(1.0);
  EXPECT_EQ(lines("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC "
                  "closer to navmesh."),
            1);
}

TEST_F(SpawnerTest, AHuntingSpawnerPlacesItsCountOfHuntersApart) {
  loadLevel(R"({"name": "Spawner", "position": [0, 0, 20],
                "components": [{"type": "NpcSpawner", "npcObj": "Soldier", "count": 3, "interval": 0.5,
                                "huntPlayer": true}]})");
  NpcSpawner& spawner = *object("Spawner").getComponent<NpcSpawner>();
  // The first hunter is there once the level is loaded. At an interval of 0.5 the other two need
  // about one second more, which the 1.1 seconds cover.
  EXPECT_EQ(spawner.placed, 1);
  seconds(1.1);
  EXPECT_EQ(spawner.placed, 3);
  ASSERT_EQ(spawner.living().size(), 3u);
  for (NpcAgent* agent : spawner.living()) EXPECT_STREQ(static_cast<AI*>(agent)->stateName(), "Hunting");
}

TEST_F(SpawnerTest, AMoveTriggerSendsItsSoldierOnceAndTurnsItToThePlayerOnArrival) {
  loadLevel(soldier("Soldier", "[0, 0, 0]", R"("walkSpeed": 3)") + R"(,
    {"name": "Trigger", "position": [0, 1, -20],
     "components": [{"type": "MoveTrigger", "npc": "Soldier", "movePosition": "spot", "run": false, "size": [6, 3, 6]}]},
    {"id": "spot", "name": "spot", "position": [10, 0, 0]})",
            "[20, 0, -20]");
  // The player starts at x 20 and the trigger reaches only 3 to each side of x 0, so a second
  // passes without it firing.
  seconds(1.0);
  MoveTrigger& trigger = *object("Trigger").getComponent<MoveTrigger>();
  EXPECT_FALSE(trigger.triggered);
  object("player").transform().setPosition({0, 0, -20});
  seconds(0.2);
  AI& soldier = ai("Soldier");
  EXPECT_TRUE(trigger.triggered);
  EXPECT_TRUE(soldier.followed);
  EXPECT_EQ(AIProbe(soldier).startPosition(), glm::vec3(10, 0, 0));
  // followed stays set during the walk and drops on arrival. The way is 10 long at a speed of 3,
  // about 3.4 seconds, well within the limit.
  ASSERT_TRUE(runUntil([&] { return !soldier.followed; }, 10.0));
  seconds(2.0);
  const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, 0, -20) - soldier.transform().position());
  // A dot product above 0.9 means facing within about 26 degrees of the player.
  EXPECT_GT(glm::dot(soldier.transform().forward(), toPlayer), 0.9f);
}

}  // namespace
}  // namespace sl::testing
