/*
 * Checks that a component's reference to another component finds its target and survives a trip
 * through the console. Pointer holds one such reference, and each scene gives an object an id that
 * another object's target names. The first test loads references that point forward, in a scene
 * and in a template; the second prints one, clears it and sets it again from the printed text.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class Pointer : public Component {
public:
  static void reflect(Reflect<Pointer>& r) { r.field("target", &Pointer::target); }
  Ref<Pointer> target;
};

class ComponentReferenceTest : public EngineTest {
protected:
  // The type has to be registered before loadScene, since the scenes name it by the string
  // Pointer.
  ComponentReferenceTest() { registerComponent<Pointer>(); }
};

// A window's controller sits on the template's root and names widgets on its children, which
// the file lists after it.
TEST_F(ComponentReferenceTest, ReferenceMayNameAComponentOnALaterObject) {
  ContentFolder content;
  // The id child lies inside the template, so the copy's root has to end up pointing at the copy's
  // own child.
  content.write("templates/Window.json", R"({"name": "Window", "components": [{"type": "Pointer", "target": "child"}],
    "children": [{"id": "child", "name": "Child", "components": [{"type": "Pointer"}]}]})");
  loadScene(R"({"objects": [{"name": "First", "components": [{"type": "Pointer", "target": "second"}]},
                            {"id": "second", "name": "Second", "components": [{"type": "Pointer"}]},
                            {"name": "Copy", "template": "Window"}]})");
  GameObject* copy = engine().findAny("Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getComponent<Pointer>()->target.get(),
            copy->transform().find("Child")->gameObject().getComponent<Pointer>());
  EXPECT_EQ(engine().findAny("First")->getComponent<Pointer>()->target.get(),
            engine().findAny("Second")->getComponent<Pointer>());
}

// What the console prints of a reference is what its set reads back.
TEST_F(ComponentReferenceTest, ConsoleShowsAReferenceAsAPathThatItReadsBack) {
  loadScene(
      R"({"objects": [{"name": "Panel", "children": [{"id": "play", "name": "btnPlay", "components": [{"type": "Pointer"}]}]},
                            {"name": "Hand", "components": [{"type": "Pointer", "target": "play"}]}]})");
  Pointer& hand = *engine().findAny("Hand")->getComponent<Pointer>();
  Pointer* play = engine().findAny("btnPlay")->getComponent<Pointer>();
  std::ostringstream out;
  ConsoleContext context{engine(), [this](int n) { frames(n); }, kStep, out};
  Console::execute(context, "print Hand Pointer target");
  EXPECT_EQ(out.str(), "Panel/btnPlay\n");
  Console::execute(context, "set Hand Pointer target null");
  EXPECT_EQ(hand.target.get(), nullptr);
  // The buffer holds Panel/btnPlay and a newline, 14 characters, and the first 13 are the path. It
  // is not cleared in between, so this also relies on the null command printing nothing.
  Console::execute(context, "set Hand Pointer target " + out.str().substr(0, out.str().size() - 1));
  EXPECT_EQ(hand.target.get(), play);
  try {
    Console::execute(context, "set Hand Pointer target Panel/btnGhost");
    FAIL() << "set a reference to nothing";
  } catch (const CommandError& error) {
    EXPECT_EQ(std::string(error.what()), "set target: no object Panel/btnGhost");
  }
  // A refused set leaves the earlier target in place.
  EXPECT_EQ(hand.target.get(), play);
}

}  // namespace
}  // namespace sl::testing
