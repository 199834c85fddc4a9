/*
 * Checks what copying a live object, or a template read from the content folder, yields. The scene
 * tests build an original from JSON, copy it with instantiate and compare names, references and
 * lifecycle steps. The template tests first write or name a template and then load it by name. The
 * Probe journal is shared between tests, so the fixture clears it before each one, and registers
 * Probe before a scene names that type.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/Content.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class InstantiateTest : public EngineTest {
protected:
  InstantiateTest() {
    registerComponent<Probe>();
    Probe::journal().clear();
  }
};

TEST_F(InstantiateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  loadScene(R"({"objects": [
    {"id": "outside", "name": "Outside"},
    {"id": "root", "name": "Original", "components": [{"type": "Probe", "label": "root", "target": "inner"}],
     "children": [{"id": "inner", "name": "Inner", "components": [{"type": "Probe", "label": "inner", "target": "outside"}]}]}]})");
  GameObject* original = engine().findAny("Original");
  GameObject* copy = engine().instantiate(*original);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name(), "Original");
  // The inner object is reached through the copy's transform, because a lookup by name could just
  // as well return the original's child, which is also called "Inner".
  GameObject* copyInner = &copy->transform().child(0)->gameObject();
  EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copyInner);
  // "outside" is not part of the copied tree, so the copied reference still points at the one
  // object in the scene. Only references into the tree are redirected.
  EXPECT_EQ(copyInner->getComponent<Probe>()->target.get(), engine().findAny("Outside"));
  EXPECT_EQ(original->getComponent<Probe>()->target->name(), "Inner");
  EXPECT_NE(original->getComponent<Probe>()->target.get(), copyInner);
}

TEST_F(InstantiateTest, CopyRunsCreateAndEnableAtOnceAndStartsNextFrame) {
  loadScene(R"({"objects": [{"name": "Original", "active": false, "components": [{"type": "Probe", "label": "p"}]}]})");
  GameObject* copy = engine().instantiate(*engine().findAny("Original"));
  EXPECT_TRUE(Probe::journal().empty());  // an inactive original gives an inactive copy
  copy->setActive(true);
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"p:create", "p:enable"}));
  frames(1);
  EXPECT_EQ(Probe::journal().back(), "p:start");
}

TEST_F(InstantiateTest, TemplateCopiesCarryTheTemplateNameAndUnderAParentKeepLocalPose) {
  ContentFolder content;
  content.write("templates/Window.json", R"({"name": "Whatever", "position": [1, 2, 3],
    "components": [{"type": "Probe", "label": "window"}]})");
  Template window = Template::load("Window");
  ASSERT_TRUE(window);
  GameObject* parent = GameObject::create("Parent");
  parent->transform().setPosition({10, 0, 0});
  GameObject* copy = engine().instantiate(window, &parent->transform());
  EXPECT_EQ(copy->name(), "Window");
  // The file's position is taken as local to the parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"window:create", "window:enable"}));
}

TEST_F(InstantiateTest, TemplateNamesThatLeaveTheContentFolderAreRefused) {
  for (const char* name : {"/etc/passwd", "../secrets", "a/../../b", "", "C:evil"}) {
    EXPECT_FALSE(Template::load(name)) << name;
  }
  // The explicit length of 6 keeps the embedded NUL and the "bad" after it. Built from the bare
  // literal, the string would end at the NUL and be the harmless name "ok".
  EXPECT_FALSE(Template::load(std::string("ok\0bad", 6)));
  EXPECT_FALSE(Content::isSafeName(std::string("ok\0bad", 6)));
  EXPECT_TRUE(Content::isSafeName("windows/winPause"));
}

}  // namespace
}  // namespace sl::testing
