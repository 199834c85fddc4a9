/*
 * Checks that a component reference in JSON resolves even when the object it names is listed
 * later, both in a scene and in a template. `Pointer` is a bare component holding one reflected
 * reference to its own type, so a single scene can exercise both routes.
 */
#include <gtest/gtest.h>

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
  // The JSON names the type "Pointer", so it must be registered before the test body loads
  // anything.
  ComponentReferenceTest() { registerComponent<Pointer>(); }
};

// A window's controller sits on the template's root and names widgets on its children, which
// the file lists after it.
TEST_F(ComponentReferenceTest, ReferenceMayNameAComponentOnALaterObject) {
  ContentFolder content;
  content.write("templates/Window.json", R"({"name": "Window", "components": [{"type": "Pointer", "target": "child"}],
    "children": [{"id": "child", "name": "Child", "components": [{"type": "Pointer"}]}]})");
  // The template file has to be in place by now, because the last object is made from it.
  loadScene(R"({"objects": [{"name": "First", "components": [{"type": "Pointer", "target": "second"}]},
                            {"id": "second", "name": "Second", "components": [{"type": "Pointer"}]},
                            {"name": "Copy", "template": "Window"}]})");
  GameObject* copy = engine().findAny("Copy");
  ASSERT_NE(copy, nullptr);
  // Compares addresses: the reference must lead to the child inside this copy. It was written with
  // the id "child", while the lookup here goes by the name "Child".
  EXPECT_EQ(copy->getComponent<Pointer>()->target.get(), copy->transform().find("Child")->gameObject().getComponent<Pointer>());
  EXPECT_EQ(engine().findAny("First")->getComponent<Pointer>()->target.get(),
            engine().findAny("Second")->getComponent<Pointer>());
}

}  // namespace
}  // namespace sl::testing
