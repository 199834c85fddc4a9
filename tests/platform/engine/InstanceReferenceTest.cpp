/*
 * Checks references that reach into a copy of a template, written as the copy's id followed by a
 * path of child names. The fixture writes a level template that itself holds a Soldier template,
 * so a path can cross both. One test follows good paths to the very objects they name, the other
 * pins the message for a broken one.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Holds one reference to an object and one to a component, so both kinds are resolved through a
// path.
class LevelLink : public Component {
public:
  static void reflect(Reflect<LevelLink>& r) {
    r.field("target", &LevelLink::target).field("probe", &LevelLink::probe);
  }
  Ref<GameObject> target;
  Ref<Probe> probe;
};

// A level kept in a file of its own, in a folder of templates, with a template inside it.
class InstanceReferenceTest : public EngineTest {
protected:
  InstanceReferenceTest() {
    registerComponent<Probe>();
    registerComponent<LevelLink>();
    content_.write("templates/Soldier.json", R"({"name": "Soldier", "children": [{"name": "Head"}]})");
    content_.write("templates/levels/Quarry.json", R"({"name": "Quarry", "children": [
      {"name": "levelStartPos"},
      {"name": "waves0", "children": [{"template": "Soldier", "name": "enemies0",
                                        "components": [{"type": "Probe", "label": "e0"}]}]}]})");
  }
  ContentFolder content_;
};

TEST_F(InstanceReferenceTest, SceneReachesObjectsInsideACopyByItsIdAndAPath) {
  loadScene(R"({"objects": [
    {"id": "level", "template": "levels/Quarry", "position": [800, 0, 0]},
    {"name": "Controller", "components": [
      {"type": "LevelLink", "target": "level/levelStartPos", "probe": "level/waves0/enemies0"}]},
    {"name": "Sight", "components": [{"type": "LevelLink", "target": "level/waves0/enemies0/Head"}]}]})");
  // The copy carries its template's own name, without the folder.
  GameObject& level = *engine().findAny("Quarry");
  LevelLink& controller = *engine().findAny("Controller")->getComponent<LevelLink>();
  // Addresses are compared, since a name alone would not show that the right object was found.
  EXPECT_EQ(controller.target.get(), &level.transform().find("levelStartPos")->gameObject());
  // The path names an object; a component reference takes the Probe on it.
  EXPECT_EQ(controller.probe.get(), level.transform().find("waves0/enemies0")->gameObject().getComponent<Probe>());
  EXPECT_EQ(engine().findAny("Sight")->getComponent<LevelLink>()->target.get(),
            &level.transform().find("waves0/enemies0/Head")->gameObject());
  EXPECT_EQ(engine().instantiate(Template::load("levels/Quarry"))->name(), "Quarry");
}

TEST_F(InstanceReferenceTest, BrokenReferenceIntoACopyNamesTheFileThePlaceAndTheTemplate) {
  content_.write("scenes/Broken.json", R"({"objects": [
    {"id": "level", "template": "levels/Quarry"},
    {"name": "Controller", "components": [{"type": "LevelLink", "probe": "level/waves0/enemies1"}]}]})");
  // A good scene comes first, so there is something to keep when the next load fails.
  loadScene(R"({"objects": [{"name": "Here"}]})");
  log().clear();
  // This only asks for the scene; the frame below carries the load out and logs the failure.
  engine().scenes().load("Broken");
  frames(1);
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_EQ(log().lines()[0].text,
            "scene load failed: content/scenes/Broken.json: /objects/1/components/0/probe: reference "
            "\"level/waves0/enemies1\": no child \"enemies1\" under \"level/waves0\" (a copy of "
            "content/templates/levels/Quarry.json)");
  EXPECT_NE(engine().findAny("Here"), nullptr);
}

}  // namespace
}  // namespace sl::testing
