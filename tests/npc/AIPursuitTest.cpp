#include <gtest/gtest.h>

#include "NpcFixture.h"
#include "npc/AIProbe.h"
#include "platform/engine/Time.h"
#include "platform/fps/NpcAttack.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponProbe.h"

namespace sl::testing {
namespace {

// A soldier who hears the player's shot from the far side of a long wall: the way round is on
// the mesh (so the player counts as reachable), but longer than the six seconds of pursuit
// memory take to run.
class AIPursuitTest : public NpcTest {
protected:
  AI& listenerBehindWall() {
    loadLevel(
        soldier("Soldier", "[0, 0, 0]",
                R"("factionNum": 2, "listenRange": 60, "attackRange": 65, "shootRange": 40, "runSpeed": 5)",
                "[0, 180, 0]") +
            R"(, {"name": "Wall", "position": [-10, 1.5, 15],
                        "components": [{"type": "BoxCollider", "size": [70, 3, 1], "navigationStatic": true}]})",
        "[0, 0, 30]", "",
        R"({"id": "holder", "name": "holder", "components": [{"type": "WeaponInventory", "weaponOrder": ["rifle"]}],
                  "children": [{"id": "rifle", "name": "rifle",
                                "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 5}]}]})");
    AI& soldier = ai("Soldier");
    AIProbe(soldier).weaponObj() = &object("holder");
    return soldier;
  }
};

TEST_F(AIPursuitTest, ASoldierWhoHeardTheShotRunsTheWholeWayRoundAndFires) {
  AI& soldier = listenerBehindWall();
  seconds(1.5);
  WeaponProbe(*object("rifle").getComponent<Weapon>()).fireStartTime() = Time::time();
  ASSERT_TRUE(runUntil([&] { return soldier.heardPlayer; }, 1.0));
  const float heard = Time::time();
  const NpcAttack& rifle = *object("Soldier").getComponent<NpcAttack>();
  ASSERT_TRUE(runUntil([&] { return rifle.shotsFired > 0 || !soldier.target; }, 30.0));
  EXPECT_GT(rifle.shotsFired, 0);
  // Well past the memory: it was still on its way when it would have turned back.
  EXPECT_GT(Time::time() - heard, 6.f);
}

}  // namespace
}  // namespace sl::testing
