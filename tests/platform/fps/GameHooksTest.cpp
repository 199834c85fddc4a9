/*
 * Checks that start-up fills reach every new engine's hooks, while a hook set on one engine ends
 * with it.
 */
#include <gtest/gtest.h>

#include "platform/fps/GameHooks.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

int startUpFills = 0;

void fillAtStartUp(GameHooks& hooks) {
  ++startUpFills;
  hooks.deathReport = [](PlayerBody&) {};
}

class GameHooksTest : public EngineTest {};

TEST_F(GameHooksTest, EveryNewEngineStartsFromTheStartUpFillsAloneAndEachFillRunsOnce) {
  GameHooks::fillEveryEngine(fillAtStartUp);
  GameHooks::fillEveryEngine(fillAtStartUp);  // registering again changes nothing
  // Zeroed after both registrations, so the 1 below counts a fill made on the way to the hooks,
  // not one made by registering.
  startUpFills = 0;
  gameHooks().killReport = [](Damageable&) {};
  EXPECT_EQ(startUpFills, 1);
  EXPECT_TRUE(gameHooks().deathReport);
  EXPECT_TRUE(gameHooks().killReport);

  restartEngine();
  EXPECT_TRUE(gameHooks().deathReport);
  EXPECT_FALSE(gameHooks().killReport) << "what one engine's game set stays with that engine";
  EXPECT_EQ(startUpFills, 2);
}

}  // namespace
}  // namespace sl::testing
