/*
 * Checks which target the registry's search gives a soldier, by distance, faction, stance and
 * range. The fixture loads soldiers and a player, describes the player's stance in a PlayerSide
 * and calls findTarget directly; the result is read from the target fields of the searching
 * soldier. Small hand-placed levels and tables pin down ties and limits, and a crowd of random
 * soldiers is compared with a plain scan over the registry's entries.
 */
#include "platform/fps/NpcRegistry.h"

#include <gtest/gtest.h>

#include <random>

#include <glm/geometric.hpp>

#include "NpcFixture.h"
#include "platform/fps/PlayerSide.h"

namespace sl::testing {
namespace {

class NpcRegistryTest : public NpcTest {
protected:
  // Three soldiers on the x axis and the player at `playerAt`, all found by the registry.
  void loadTrio(const std::string& playerAt = "[0, 0, -40]") {
    // The seeker's faction 2 is hostile to both 1 and 3. East and West are each 10 away from it,
    // and East comes first in the scene.
    loadLevel(soldier("Seeker", "[0, 0, 0]", R"("factionNum": 2)") + "," +
                  soldier("East", "[10, 0, 0]", R"("factionNum": 1)") + "," +
                  soldier("West", "[-10, 0, 0]", R"("factionNum": 3)"),
              playerAt);
    frames(1);
  }
  // The stance flags are overwritten after the read, so a test can have a crouched or prone player
  // without playing the movement that leads there.
  PlayerSide playerSide(bool crouched = false, bool prone = false) {
    PlayerSide side = PlayerSide::read(&object("player"), nullptr);
    side.crouched = crouched;
    side.prone = prone;
    return side;
  }
  // A soldier with no navigation agent: it stays exactly where it is put.
  static std::string fixedSoldier(const std::string& name, int x, int z, int faction) {
    return R"({"name": ")" + name + R"(", "layer": 13, "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(], "components": [{"type": "AI", "factionNum": )" + std::to_string(faction) + "}]}";
  }
  // The search starts from the agent's own position and faction, which leaves the range and the
  // player's side as the only inputs a test varies. The outcome is written into the agent, not
  // returned.
  void search(AI& agent, float range, const PlayerSide& side) {
    NpcRegistry::find()->findTarget(agent, agent.transform().position(), range, agent.factionNum, side);
  }
};

// East and West tie at 10 and the player, 40 away, is beyond the range of 30, so only the order of
// entries decides. The eye height of 1.6 is the one soldier() gives East.
TEST_F(NpcRegistryTest, EquallyNearHostilesGoToTheEarlierEntry) {
  loadTrio();
  AI& seeker = ai("Seeker");
  search(seeker, 30.f, playerSide());
  EXPECT_EQ(seeker.target.get(), &object("East"));
  EXPECT_EQ(seeker.TargetAIComponent.get(), &ai("East"));
  EXPECT_FLOAT_EQ(seeker.targetEyeHeight, 1.6f);
}

struct FactionCase {
  int seeker;
  int other;
  bool hostile;
};

class FactionTableTest : public ::testing::TestWithParam<FactionCase> {};

TEST_P(FactionTableTest, FollowsTheFactionTable) {
  EXPECT_EQ(NpcAgent::hostile(GetParam().seeker, GetParam().other), GetParam().hostile);
}

// Row 3, 7 shows that faction 3 is hostile even to a number outside 1 to 3. Row 4, 1 shows that
// two different numbers need not be hostile.
INSTANTIATE_TEST_SUITE_P(Factions, FactionTableTest,
                         ::testing::Values(FactionCase{1, 1, false}, FactionCase{1, 2, true}, FactionCase{1, 3, true},
                                           FactionCase{2, 1, true}, FactionCase{2, 2, false}, FactionCase{2, 3, true},
                                           FactionCase{3, 1, true}, FactionCase{3, 2, true}, FactionCase{3, 3, false},
                                           FactionCase{3, 7, true}, FactionCase{4, 1, false}));

struct StanceCase {
  const char* name;
  bool crouched;
  bool prone;
  bool heard;
  float playerDistance;
  bool found;
};

// NpcRegistryTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class StanceRangeTest : public NpcRegistryTest, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceRangeTest, ALowPlayerIsFoundOnlyWithinAShorterRangeUnlessHeard) {
  const StanceCase& c = GetParam();
  // The seeker is the only soldier, so the player is the only possible target and the distance
  // along z decides the case.
  loadLevel(soldier("Seeker", "[0, 0, 0]", R"("factionNum": 2)"), "[0, 0, " + std::to_string(c.playerDistance) + "]");
  AI& seeker = ai("Seeker");
  seeker.heardPlayer = c.heard;
  search(seeker, 30.f, playerSide(c.crouched, c.prone));
  EXPECT_EQ(seeker.target.get() == &object("player"), c.found);
}

// 40% of 30 is 12 crouched; 0.4 x 0.75 x 30 = 9 prone.
INSTANTIATE_TEST_SUITE_P(Stances, StanceRangeTest,
                         ::testing::Values(StanceCase{"StandingWithin", false, false, false, 29.f, true},
                                           StanceCase{"CrouchedAt15", true, false, false, 15.f, false},
                                           StanceCase{"CrouchedWithin12", true, false, false, 11.9f, true},
                                           StanceCase{"CrouchedAt12", true, false, false, 12.f, false},
                                           StanceCase{"ProneAt10", false, true, false, 10.f, false},
                                           StanceCase{"ProneWithin9", false, true, false, 8.9f, true},
                                           StanceCase{"CrouchedButHeard", true, false, true, 15.f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NpcRegistryTest, APlayerNearerThanTheNearestSoldierWinsExceptForFriends) {
  loadTrio("[0, 0, 5]");
  search(ai("Seeker"), 30.f, playerSide());
  EXPECT_EQ(ai("Seeker").target.get(), &object("player"));
  search(ai("East"), 30.f, playerSide());
  EXPECT_EQ(ai("East").target.get(), &object("Seeker"));
}

// The soldier "East" stands 10 from the seeker: the player wins only when strictly nearer. The
// soldiers stand on the navigation mesh, 0.2 above the floor, and so does the player here.
TEST_F(NpcRegistryTest, ASoldierNearerThanThePlayerOrAsNearWinsOverThePlayer) {
  struct Case {
    const char* playerAt;
    const char* target;
  } cases[] = {{"[0, 0.2, 9.9]", "player"}, {"[0, 0.2, 10]", "East"}, {"[0, 0.2, 15]", "East"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerAt);
    // Each case loads its own level, and the seeker is looked up again afterwards, so no reference
    // is carried from one level to the next.
    loadTrio(c.playerAt);
    search(ai("Seeker"), 30.f, playerSide());
    EXPECT_EQ(ai("Seeker").target.get(), &object(c.target));
  }
}

TEST_F(NpcRegistryTest, AFoundSoldierIsLastSeenAtItsEyeNotItsFeet) {
  loadTrio();
  AI& east = ai("East");
  // A height other than the 1.6 from soldier() shows that the search reads the target's own value.
  // A point at the feet would be 1.3 off, far beyond the tolerance of 1e-4.
  east.eyeHeight = 1.3f;
  search(ai("Seeker"), 30.f, playerSide());
  ASSERT_EQ(ai("Seeker").TargetAIComponent.get(), &east);
  const Transform& at = east.transform();
  const glm::vec3 eye = at.position() + at.up() * 1.3f;
  const glm::vec3 seen = ai("Seeker").lastVisibleTargetPosition;
  EXPECT_NEAR(glm::distance(seen, eye), 0.f, 1e-4f) << seen.x << " " << seen.y << " " << seen.z;
}

TEST_F(NpcRegistryTest, AHunterAlwaysTakesThePlayerAndTheSearchNeverClearsATarget) {
  loadTrio("[0, 0, -200]");
  AI& seeker = ai("Seeker");
  // The player is 200 away and the range is 30, so only the hunting flag can bring this target.
  // The expected eye height is a quarter of the player's 1.8 capsule, 0.45.
  seeker.huntPlayer = true;
  search(seeker, 30.f, playerSide());
  EXPECT_EQ(seeker.target.get(), &object("player"));
  EXPECT_FLOAT_EQ(seeker.targetEyeHeight, 0.25f * 1.8f);

  AI& west = ai("West");
  // Within a range of 1 West has nobody: the seeker is 10 away and the player about 200. The
  // target set here must therefore survive a search that finds nothing.
  west.target = &object("player");
  search(west, 1.f, playerSide());
  EXPECT_EQ(west.target.get(), &object("player"));
}

// On whole-unit places many soldiers are equally far from each other.
TEST_F(NpcRegistryTest, TheSearchFindsWhatAScanOfEveryEntryInListOrderFinds) {
  // The fixed seed repeats the same layout on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(-40, 40), faction(1, 3);
  std::string soldiers;
  constexpr int kSoldiers = 150;
  for (int i = 0; i < kSoldiers; ++i) {
    // Every tenth on one spot: equally near to everyone.
    const bool stacked = i % 10 == 9;
    const int x = stacked ? 0 : place(random), z = stacked ? 5 : place(random);
    soldiers += std::string(i ? "," : "") + fixedSoldier("S" + std::to_string(i), x, z, faction(random));
  }
  // The range of 5000 reaches the player too, but the player is at least 460 from each soldier,
  // while two soldiers are at most about 113 apart. A hostile soldier therefore wins whenever
  // there is one.
  loadLevel(soldiers, "[0, 0, -500]");
  frames(2);
  const std::vector<NpcAgent*> entries = NpcRegistry::find()->agents();
  ASSERT_EQ(entries.size(), static_cast<size_t>(kSoldiers));

  int found = 0;
  for (float range : {3.f, 5.f, 7.5f, 20.f, 5000.f})
    for (NpcAgent* seeker : entries) {
      const glm::vec3 at = seeker->transform().position();
      NpcAgent* expected = nullptr;
      // best starts at the range and shrinks with each hit. As the comparison is strict, the first
      // of several equally near entries stays: with hostiles at 5, 5 and 4 the picks are the first
      // 5, then the 4.
      float best = range;
      for (NpcAgent* other : entries) {
        const float d = glm::distance(other->transform().position(), at);
        if (other != seeker && NpcAgent::hostile(seeker->factionNum, other->factionNum) && d < range && d < best) {
          expected = other;
          best = d;
        }
      }
      // A search that finds nothing leaves the old target in place, so the result of the previous
      // range has to be wiped before the next one.
      seeker->target = nullptr;
      seeker->TargetAIComponent = nullptr;
      search(*static_cast<AI*>(seeker), range, playerSide());
      ASSERT_EQ(seeker->TargetAIComponent.get(), expected) << seeker->name() << " within " << range;
      found += expected != nullptr;
    }
  // The widest range can add at most 150 hits, one for each soldier, so passing this needs hits at
  // the shorter ranges as well.
  EXPECT_GT(found, kSoldiers);  // the table is not mostly empty searches
}

TEST_F(NpcRegistryTest, ASoldierMovedBetweenFramesIsFoundWhereItIsNow) {
  loadLevel(soldier("Seeker", "[0, 0, 0]", R"("factionNum": 2)") + "," +
                soldier("East", "[10, 0, 0]", R"("factionNum": 1)") + "," +
                soldier("Far", "[-45, 0, 0]", R"("factionNum": 3)"),
            "[0, 0, -500]");
  frames(1);
  AI& seeker = ai("Seeker");
  search(seeker, 20.f, playerSide());
  ASSERT_EQ(seeker.target.get(), &object("East"));
  // Far starts 45 away, outside the range of 20, and is put 3 from the seeker, nearer than East at
  // 10. A search that still used the old place would pick East again.
  object("Far").transform().setPosition(seeker.transform().position() + glm::vec3(0, 0, 3));
  frames(1);
  search(seeker, 20.f, playerSide());
  EXPECT_EQ(seeker.target.get(), &object("Far"));
}

// The offsets 3 and 4 give a distance of exactly 5, which a range of 5 must exclude. The next
// float above 5 is the smallest range that includes it.
TEST_F(NpcRegistryTest, AHostileExactlyAtTheRangeIsNotFound) {
  loadLevel(fixedSoldier("Seeker", 0, 0, 2) + "," + fixedSoldier("Foe", 3, 4, 3), "[0, 0, -500]");
  frames(2);
  AI& seeker = ai("Seeker");
  search(seeker, 5.f, playerSide());
  EXPECT_FALSE(seeker.target);
  search(seeker, std::nextafter(5.f, 6.f), playerSide());
  EXPECT_EQ(seeker.target.get(), &object("Foe"));
}

}  // namespace
}  // namespace sl::testing
