#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Weapon <- Rifle <- Scoped, and an unrelated Sight: lookups by any class of the chain.
class Weapon : public Component {};
class Rifle : public Weapon {};
class ScopedRifle : public Rifle {};
class Sight : public Component {};

class ComponentLookupTest : public EngineTest {};

TEST_F(ComponentLookupTest, ObjectsAreFoundByTheirClassOrAnyClassItDerivesFrom) {
  GameObject* sniper = GameObject::create("Sniper");
  ScopedRifle* scoped = sniper->addComponent<ScopedRifle>();
  GameObject* grunt = GameObject::create("Grunt");
  Rifle* rifle = grunt->addComponent<Rifle>();
  Sight* sight = grunt->addComponent<Sight>();

  // Each question twice: the first answer is learnt, the second comes from what was kept.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first lookup" : "kept answer");
    EXPECT_EQ(sniper->getComponent<ScopedRifle>(), scoped);
    EXPECT_EQ(sniper->getComponent<Rifle>(), scoped);
    EXPECT_EQ(sniper->getComponent<Weapon>(), scoped);
    EXPECT_EQ(sniper->getComponent<Component>(), scoped);
    EXPECT_EQ(sniper->getComponent<Sight>(), nullptr);

    EXPECT_EQ(grunt->getComponent<ScopedRifle>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(grunt->getComponent<Weapon>(), rifle);
    EXPECT_EQ(grunt->getComponent<Sight>(), sight);
    EXPECT_EQ(grunt->getComponents<Weapon>(), std::vector<Weapon*>{rifle});
    EXPECT_EQ(grunt->getComponents<Component>(), (std::vector<Component*>{rifle, sight}));

    EXPECT_EQ(engine().findObjectsOfType<Rifle>(), (std::vector<Rifle*>{scoped, rifle}));
    EXPECT_EQ(engine().findObjectOfType<Sight>(), sight);
    EXPECT_EQ(engine().findObjectOfType<ScopedRifle>(), scoped);
  }
}

}  // namespace
}  // namespace sl::testing
