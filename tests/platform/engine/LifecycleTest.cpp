/*
 * Checks the order and timing of component steps through Probe's journal. Create and enable run as
 * soon as an object is active, start waits for the next frame, and destruction waits for the end
 * of the frame. Other tests cover which lookups see inactive objects and what a scene load keeps
 * or removes. The journal is shared and static, so the fixture clears it before each test, and
 * tests clear it again to look at one phase alone.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class LifecycleTest : public EngineTest {
protected:
  LifecycleTest() {
    registerComponent<Probe>();
    Probe::journal().clear();
  }
  std::vector<std::string>& journal() { return Probe::journal(); }
};

TEST_F(LifecycleTest, SceneLoadCreatesAllBeforeAnyStart) {
  loadScene(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}],
     "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}]})");
  // Create and enable come in pairs, object by object in file order, with a parent before its
  // child. Nothing is noted for the inactive object.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable", "c:create", "c:enable"}));
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:start", "b:start", "c:start"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoStepsUntilActivated) {
  loadScene(R"({"objects": [{"name": "Off", "active": false,
    "children": [{"name": "Child", "components": [{"type": "Probe", "label": "child"}]}]}]})");
  frames(3);
  EXPECT_TRUE(journal().empty());
  engine().findAny("Off")->setActive(true);
  // Child is active itself but was held back by its parent, so activating the parent gives it both
  // steps at once.
  EXPECT_EQ(journal(), (std::vector<std::string>{"child:create", "child:enable"}));
  frames(1);
  EXPECT_EQ(journal().back(), "child:start");
  journal().clear();
  engine().findAny("Off")->setActive(false);
  engine().findAny("Off")->setActive(true);
  // Create belongs to the first activation only; switching off and on again gives just disable and
  // enable.
  EXPECT_EQ(journal(), (std::vector<std::string>{"child:disable", "child:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButStartsOnlyWhenEnabled) {
  loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "enabled": false}]}]})");
  frames(2);
  // The object is active, so its component is created, but enable and start wait for setEnabled.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:create"}));
  engine().findAny("A")->getComponent<Probe>()->setEnabled(true);
  frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:create", "a:enable", "a:start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndClearsReferences) {
  loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}],
    "children": [{"name": "Kid", "components": [{"type": "Probe", "label": "kid"}]}]}]})");
  frames(1);
  GameObject* a = engine().findAny("A");
  // A Ref does not keep its object alive; it turns empty once the object is gone, which a raw
  // pointer cannot show.
  Ref<GameObject> ref = a;
  Ref<Probe> kidProbe = engine().findAny("Kid")->getComponent<Probe>();
  journal().clear();
  engine().destroy(a);
  EXPECT_TRUE(ref);  // still there for the rest of this frame
  EXPECT_TRUE(journal().empty());
  frames(1);
  EXPECT_FALSE(ref);
  // The child goes with its parent, so references to the child's components are emptied too.
  EXPECT_FALSE(kidProbe);
  EXPECT_EQ(engine().findAny("Kid"), nullptr);
  // Teardown runs from the child up, the reverse of creation, with disable before destroy for
  // each.
  EXPECT_EQ(journal(), (std::vector<std::string>{"kid:disable", "kid:destroy", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoFurtherUpdates) {
  loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
  Probe* probe = engine().findAny("A")->getComponent<Probe>();
  probe->recordUpdates = true;
  // The start is used up here, so the journal below holds only what follows the destroy.
  frames(1);
  engine().destroy(engine().findAny("A"));
  journal().clear();
  frames(2);
  // It still belongs to the frame in which it was destroyed, then to none.
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:update", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, AddedComponentRunsCreateAndEnableAtOnce) {
  GameObject* object = GameObject::create("Made");
  Probe* probe = object->addComponent<Probe>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"probe:create", "probe:enable"}));
  frames(1);
  EXPECT_TRUE(probe->started());
}

TEST_F(LifecycleTest, FindingIncludesOnlyActiveObjectsUnlessAsked) {
  loadScene(R"({"objects": [
    {"name": "Root", "children": [{"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
                                  {"name": "Shown", "children": [{"name": "Deep", "components": [{"type": "Probe", "label": "deep"}]}]}]}]})");
  GameObject* root = engine().findAny("Root");
  EXPECT_EQ(GameObject::find("Hidden"), nullptr);
  EXPECT_NE(engine().findAny("Hidden"), nullptr);
  // Hidden comes first in the tree but is inactive, so the search goes on to Deep.
  EXPECT_EQ(root->getComponentInChildren<Probe>()->label, "deep");
  // Passing true counts inactive objects as well, hence two probes here and one from
  // findObjectsOfType.
  EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(engine().findObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(root->transform().find("Shown/Deep")->gameObject().name(), "Deep");
  // Deep carries the Probe itself, so the search upwards begins with the object it is called on.
  EXPECT_EQ(root->transform().findDescendant("Deep")->gameObject().getComponentInParent<Probe>()->label, "deep");
}

TEST_F(LifecycleTest, SurvivingObjectsOutliveASceneLoad) {
  loadScene(R"({"objects": [{"name": "Keep", "children": [{"name": "KeepChild"}]}, {"name": "Drop"}]})");
  // Marking the root is enough: its child survives with it.
  engine().keepAcrossScenes(engine().findAny("Keep"));
  loadScene(R"({"objects": [{"name": "Next"}]})", "Next");
  EXPECT_NE(engine().findAny("Keep"), nullptr);
  EXPECT_NE(engine().findAny("KeepChild"), nullptr);
  EXPECT_EQ(engine().findAny("Drop"), nullptr);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
}

// What a click handler does: opens a window (its components start next frame) and asks for
// another scene, which replaces this one at the end of the frame.
class WindowThenScene : public Component {
public:
  static void reflect(Reflect<WindowThenScene>&) {}
  void onUpdate() override {
    // Acts in one update only, so a further frame of this scene would not open a second window or
    // ask for another load.
    if (done_) return;
    done_ = true;
    // The probe is created under its default label and renamed afterwards, so its create step
    // reads "probe" while a start would read "window".
    GameObject::create("Window")->addComponent<Probe>()->label = "window";
    Engine::current().scenes().load("Next");
  }

private:
  bool done_ = false;
};

TEST_F(LifecycleTest, ComponentsWaitingForTheirStartLeaveWithTheirScene) {
  registerComponent<WindowThenScene>();
  ContentFolder content;
  content.write("scenes/Next.json",
                R"({"objects": [{"name": "New", "components": [{"type": "Probe", "label": "new"}]}]})");
  loadScene(R"({"objects": [{"name": "Unseen", "components": [{"type": "Probe", "label": "unseen"}]}]})");
  // Replaced before its first frame: "unseen" never starts.
  loadScene(
      R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "label": "menu"}, {"type": "WindowThenScene"}]}]})");
  frames(1);
  // The journal also holds creates, enables and teardown; only the starts matter here.
  std::vector<std::string> starts;
  for (const std::string& line : journal())
    if (line.ends_with(":start")) starts.push_back(line);
  EXPECT_EQ(starts, (std::vector<std::string>{"menu:start"}));
  journal().clear();
  frames(1);
  // The new scene's create and enable ran at the end of the previous frame and were cleared above.
  // The window's start was still due, but it left with the menu scene.
  EXPECT_EQ(journal(), (std::vector<std::string>{"new:start"}));
  EXPECT_EQ(engine().scenes().activeSceneName(), "Next");
}

}  // namespace
}  // namespace sl::testing
