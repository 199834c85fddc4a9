/*
 * Checks which weapon is in hand after a scene starts, for valid, uncarried and out-of-range first
 * slots. Each case loads a fresh three-weapon scene, runs one frame and reads the inventory and
 * the weapon objects' active flags.
 */
#include "platform/fps/WeaponInventory.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/fps/FpsRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class WeaponInventoryTest : public EngineTest {
protected:
  WeaponInventoryTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerFpsComponents();
    engine().service<PhysicsService>();
  }

  // Three slots: 0 and 2 carried, 1 not.
  const WeaponInventory& load(int firstWeapon) {
    // The slot number is joined into the JSON unquoted, so -1 and 3 reach the component as they
    // are.
    loadScene(R"({"objects": [
      {"id": "weapons", "name": "weapons", "components": [{"type": "WeaponInventory",
        "weaponOrder": ["w0", "w1", "w2"], "firstWeapon": )" +
              std::to_string(firstWeapon) + R"(}],
       "children": [
        {"id": "w0", "name": "w0", "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 5}]},
        {"id": "w1", "name": "w1", "components": [{"type": "Weapon", "magazineSize": 5}]},
        {"id": "w2", "name": "w2", "components": [{"type": "Weapon", "hasWeapon": true, "magazineSize": 5}]}]}]})");
    frames(1);
    // The reference belongs to the scene just loaded; fetch it anew after another load.
    return *engine().findAny("weapons")->getComponent<WeaponInventory>();
  }
};

TEST_F(WeaponInventoryTest, TheFirstWeaponIsInHandAtTheStartWhenItIsCarried) {
  struct Case {
    int firstWeapon;
    int inHand;
  } cases[] = {{0, 0}, {2, 2}, {1, 0}, {3, 0}, {-1, 0}};
  // Slot 1 exists but is not carried, and 3 and -1 lie outside the order; these fall back to slot
  // 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstWeapon);
    const WeaponInventory& inventory = load(c.firstWeapon);
    EXPECT_EQ(inventory.currentSlot, c.inHand);
    EXPECT_EQ(inventory.currentWeapon.get(), inventory.weaponAt(c.inHand));
    // The weapon in hand must be the one active object of the three.
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(engine().findAny("w" + std::to_string(slot))->activeSelf(), slot == c.inHand) << "slot " << slot;
  }
}

}  // namespace
}  // namespace sl::testing
