/*
 * Checks that gameState holds one record per type for as long as an engine lives: values written
 * under one scene survive the next load, and restartEngine brings back the defaults from the
 * member initialisers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameState.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

struct Latch {
  bool raised = false;
  int count = 3;
};
struct Place {
  std::string name = "start";
};

class GameStateTest : public EngineTest {};

TEST_F(GameStateTest, RecordsKeepTheirValuesAcrossSceneLoadsAndANewEngineStartsFromTheDefaults) {
  loadScene(R"({"objects": [{"name": "Here"}]})", "First");
  gameState<Latch>().raised = true;
  gameState<Latch>().count = 7;
  gameState<Place>().name = "there";
  loadScene(R"({"objects": [{"name": "There"}]})", "Second");
  // Steps the second scene too, so the records are read after a whole frame under it.
  frames(1);
  EXPECT_TRUE(gameState<Latch>().raised);
  EXPECT_EQ(gameState<Latch>().count, 7);
  EXPECT_EQ(gameState<Place>().name, "there") << "each type keeps a record of its own";

  restartEngine();
  EXPECT_FALSE(gameState<Latch>().raised);
  EXPECT_EQ(gameState<Latch>().count, 3);
  EXPECT_EQ(gameState<Place>().name, "start");
}

}  // namespace
}  // namespace sl::testing
