/*
 * Checks that a difficulty's factors are applied to a soldier's timing, ranges and rifle exactly
 * once. The fixture points Prefs at a store of its own, and the test then loads a fresh level for
 * each difficulty. It compares the values with the designed ones times the factors, both after the
 * first frames and after the soldier was switched off and on.
 */
#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "core/Difficulty.h"
#include "platform/fps/NpcAttack.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace sl::testing {
namespace {

class SoldierDifficultyTest : public NpcTest {
protected:
  SoldierDifficultyTest() : store_(KeyValueStore::open(folder_.path() / "prefs.sqlite3")) { Prefs::use(store_.get()); }
  // This body runs before the members are destroyed, so Prefs lets go of the store while it still
  // exists.
  ~SoldierDifficultyTest() override { Prefs::use(nullptr); }

private:
  // Declared before the store, so the folder exists when the database is opened in it and is
  // removed only after the store is gone.
  TempFolder folder_;
  std::unique_ptr<KeyValueStore> store_;
};

struct Values {
  float delayShootTime, attackRange, listenRange, damage, baseInaccuracy, inaccuracyPerUnit;
};

Values valuesOf(AI& soldier) {
  const NpcAttack& rifle = *soldier.getComponent<NpcAttack>();
  return {soldier.shotTimings.delayShootTime,
          soldier.ranges.attackRange,
          soldier.listenRange,
          rifle.damage,
          rifle.baseInaccuracy,
          rifle.inaccuracyPerUnit};
}

// The factors reach the soldier once, before its first pass, and a wave's deactivation and
// release do not scale them again. Normal compares exactly: it must play the shipped values.
TEST_F(SoldierDifficultyTest, TheChosenDifficultyScalesASoldiersValuesOnce) {
  // The rifle keeps its own defaults.
  const Values designed{0.5f, 40.f, 30.f, 6.f, 1.f, 0.04f};
  for (const Difficulty& difficulty : Difficulty::all()) {
    SCOPED_TRACE(difficulty.name);
    // The choice has to come before the level is loaded, because the soldier takes its factors as
    // it starts.
    Difficulty::choose(difficulty);
    loadLevel(soldier("Soldier", "[0, 0, 0]", R"("delayShootTime": 0.5, "attackRange": 40, "listenRange": 30)"));
    AI& soldierAi = ai("Soldier");
    frames(1);
    const auto expect = [&](const char* when) {
      SCOPED_TRACE(when);
      const Values v = valuesOf(soldierAi);
      EXPECT_EQ(v.delayShootTime, designed.delayShootTime * difficulty.reactionTime);
      EXPECT_EQ(v.attackRange, designed.attackRange * difficulty.detectionRange);
      EXPECT_EQ(v.listenRange, designed.listenRange * difficulty.hearingRange);
      EXPECT_EQ(v.damage, designed.damage * difficulty.damage);
      EXPECT_EQ(v.baseInaccuracy, designed.baseInaccuracy * difficulty.spread);
      EXPECT_EQ(v.inaccuracyPerUnit, designed.inaccuracyPerUnit * difficulty.spread);
    };
    expect("after the first frame");
    // A second scaling would show up here: with a factor of 2, a range of 40 would read 160, not
    // 80.
    object("Soldier").setActive(false);
    object("Soldier").setActive(true);
    frames(2);
    expect("after a second release");
  }
}

}  // namespace
}  // namespace sl::testing
