/*
 * Checks which weapons a player carries when a scene starts and which one is in hand, for a table
 * of saved records. Each row's selected character and unlock records go into a temporary
 * preference store, then the scene is loaded and its inventory read back. Character n owns slot n
 * + 1, because slot 0 is common to all of them.
 */
#include "player/Unlok_Wepons.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/Modules.h"
#include "core/GlobalValue.h"
#include "platform/fps/WeaponInventory.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// One row: what is saved before the scene loads, then the slots marked as carried, the slot in
// hand and whether a warning about the selected character is expected.
struct GrantCase {
  const char* name;
  int selected;
  std::vector<std::pair<int, int>> records;  // character, value of "Gun" + character
  std::set<int> carried;
  int inHand;
  bool warns;
};

// Five slots: 0 a weapon every character carries (not marked in the scene), 1 to 4 the weapons
// of characters 0 to 3, and slot 4 already marked as carried by the scene.
class UnlokWeponsTest : public EngineTest, public ::testing::WithParamInterface<GrantCase> {
protected:
  UnlokWeponsTest() {
    registerModules();
    store_ = KeyValueStore::open(data_.path() / "prefs.sqlite3");
    Prefs::use(store_.get());
  }
  // The store is owned by this fixture, so Prefs has to let go of it before it is destroyed.
  ~UnlokWeponsTest() override { Prefs::use(nullptr); }

  void load() {
    loadScene(R"({"objects": [
      {"id": "weaponObj", "name": "weaponObj", "components": [{"type": "Unlok_Wepons"},
        {"type": "WeaponInventory", "weaponOrder": ["w0", "w1", "w2", "w3", "w4"]}],
       "children": [
        {"id": "w0", "name": "w0", "components": [{"type": "Weapon", "magazineSize": 5}]},
        {"id": "w1", "name": "w1", "components": [{"type": "Weapon", "magazineSize": 5}]},
        {"id": "w2", "name": "w2", "components": [{"type": "Weapon", "magazineSize": 5}]},
        {"id": "w3", "name": "w3", "components": [{"type": "Weapon", "magazineSize": 5}]},
        {"id": "w4", "name": "w4", "components": [{"type": "Weapon", "magazineSize": 5, "hasWeapon": true}]}]}]})");
    frames(1);
  }

  TempFolder data_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(UnlokWeponsTest, GrantsTheOwnedAndTheSelectedCharactersWeaponsAndHandsTheSelectedOne) {
  const GrantCase& c = GetParam();
  GlobalValue::SetSelectedCharacter(c.selected);
  // The records have to be saved before load(), since the weapons are granted as the scene starts.
  for (const auto& [character, value] : c.records) Prefs::setInt(GlobalValue::UnlockWeaponKey(character), value);
  load();
  const WeaponInventory& inventory = *engine().findAny("weaponObj")->getComponent<WeaponInventory>();
  std::set<int> carried;
  for (int slot = 0; slot < 5; ++slot)
    if (inventory.weaponAt(slot)->hasWeapon) carried.insert(slot);
  EXPECT_EQ(carried, c.carried);
  EXPECT_EQ(inventory.currentSlot, c.inHand);
  // The list holds all five weapons, carried or not.
  EXPECT_EQ(engine().findAny("weaponObj")->getComponent<Unlok_Wepons>()->weapons.size(), 5u);
  int warnings = 0;
  for (const LogLine& line : log().lines())
    warnings += line.level == LogLevel::Warning && line.text.find("SelectedCharacter") != std::string::npos;
  EXPECT_EQ(warnings, c.warns ? 1 : 0);
}

// With character 0 selected and records of 1 for characters 0, 1 and 3, slots 1, 2 and 4 are
// carried and slot 1 is in hand. Slot 4 is in every row because the scene marks it, and slot 0 is
// in none. A selection of 4 would need slot 5, which does not exist, so it falls back to slot 1
// with a warning, as does -1.
INSTANTIATE_TEST_SUITE_P(
    Records, UnlokWeponsTest,
    ::testing::Values(GrantCase{"NoRecords", 2, {}, {3, 4}, 3, false},
                      GrantCase{"CharacterZeroTakesSlotOne", 0, {}, {1, 4}, 1, false},
                      GrantCase{"OwnedCharactersBringTheirWeapons", 0, {{0, 1}, {1, 1}, {3, 1}}, {1, 2, 4}, 1, false},
                      GrantCase{"ARecordOfTwoGrantsNothing", 0, {{2, 2}}, {1, 4}, 1, false},
                      // Slot 2 is carried too, so only the starting slot puts slot 3 in hand.
                      GrantCase{"TheSelectedWeaponIsInHandBeforeAnEarlierCarriedOne", 2, {{1, 1}}, {2, 3, 4}, 3, false},
                      GrantCase{"PastTheListGivesSlotOne", 4, {}, {1, 4}, 1, true},
                      GrantCase{"NegativeGivesSlotOne", -1, {}, {1, 4}, 1, true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sl::testing
