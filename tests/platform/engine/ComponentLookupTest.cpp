#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class Marker : public Component {
public:
  static void reflect(Reflect<Marker>&) {}
};

// Asks for a Marker on its object from its own destroyed step.
class Asker : public Component {
public:
  bool* sawMarker = nullptr;
  void onDestroy() override { *sawMarker = getComponent<Marker>() != nullptr; }
};

// Weapon <- Rifle <- Scoped, and an unrelated Sight: lookups by any class of the chain.
class Weapon : public Component {};
class Rifle : public Weapon {};
class ScopedRifle : public Rifle {};
class Sight : public Component {};

class ComponentLookupTest : public EngineTest {
protected:
  ComponentLookupTest() { registerComponent<Marker>(); }
};

// A component whose destroy is pending is gone for every lookup, though it lives to the end
// of the frame; a sibling of the same type is found in its place.
TEST_F(ComponentLookupTest, LookupsSkipAComponentBeingDestroyed) {
  GameObject* parent = GameObject::create("Parent");
  GameObject* child = GameObject::create("Child");
  child->transform().setParent(&parent->transform(), false);
  Marker* doomed = child->addComponent<Marker>();
  Marker* kept = child->addComponent<Marker>();
  engine().destroy(doomed);

  const std::vector<std::pair<std::string, std::function<std::vector<Marker*>()>>> lookups = {
      {"getComponent", [&] { return std::vector<Marker*>{child->getComponent<Marker>()}; }},
      {"getComponents", [&] { return child->getComponents<Marker>(); }},
      {"getComponent by name",
       [&] { return std::vector<Marker*>{static_cast<Marker*>(child->getComponent("Marker"))}; }},
      {"getComponentInChildren", [&] { return std::vector<Marker*>{parent->getComponentInChildren<Marker>()}; }},
      {"getComponentsInChildren", [&] { return parent->getComponentsInChildren<Marker>(); }},
      {"getComponentInParent", [&] { return std::vector<Marker*>{child->getComponentInParent<Marker>()}; }},
      {"findObjectOfType", [&] { return std::vector<Marker*>{engine().findObjectOfType<Marker>()}; }},
      {"findObjectsOfType", [&] { return engine().findObjectsOfType<Marker>(); }}};
  for (const auto& [name, lookup] : lookups) EXPECT_EQ(lookup(), std::vector<Marker*>{kept}) << name;

  engine().destroy(kept);
  for (const auto& [name, lookup] : lookups) {
    std::vector<Marker*> found = lookup();
    std::erase(found, nullptr);
    EXPECT_TRUE(found.empty()) << name;
  }
}

TEST_F(ComponentLookupTest, ObjectsBeingDestroyedShowNoComponentsToTheirOwnDestroyedSteps) {
  GameObject* object = GameObject::create("Doomed");
  bool sawMarker = true;
  object->addComponent<Asker>()->sawMarker = &sawMarker;
  object->addComponent<Marker>();
  engine().destroy(object);
  frames(1);
  EXPECT_FALSE(sawMarker);
}

// The end of a frame unlinks exactly what was destroyed in it, and everything else keeps its
// place: a component taken off a living object, a whole object, and both at once.
TEST_F(ComponentLookupTest, TheFramesEndRemovesOnlyWhatWasDestroyedAndKeepsTheOrder) {
  GameObject* first = GameObject::create("First");
  Marker* firstKept = first->addComponent<Marker>();
  Marker* firstDoomed = first->addComponent<Marker>();
  Marker* firstLast = first->addComponent<Marker>();
  GameObject* doomed = GameObject::create("Doomed");
  doomed->addComponent<Marker>();
  GameObject* both = GameObject::create("Both");
  Marker* bothDoomed = both->addComponent<Marker>();
  both->addComponent<Marker>();
  GameObject* last = GameObject::create("Last");
  Marker* lastKept = last->addComponent<Marker>();
  engine().destroy(firstDoomed);
  engine().destroy(doomed);
  engine().destroy(bothDoomed);
  engine().destroy(both);
  frames(1);

  std::vector<Component*> onFirst;
  for (const auto& c : first->components())
    if (dynamic_cast<Marker*>(c.get())) onFirst.push_back(c.get());
  EXPECT_EQ(onFirst, (std::vector<Component*>{firstKept, firstLast}));
  EXPECT_EQ(engine().objects(), (std::vector<GameObject*>{first, last}));
  EXPECT_EQ(engine().findObjectsOfType<Marker>(), (std::vector<Marker*>{firstKept, firstLast, lastKept}));
}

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
