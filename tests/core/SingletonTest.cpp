/*
 * Checks which instance of a Singleton component wins and how long it lives, using a small manager
 * loaded from scenes or made on demand. Scenes place the manager with or without dontDestroy, and
 * loading another scene then shows whether it survives. Instance() creates a manager when none
 * exists, so calling it in a test can change the scene as well as read it.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace sl::testing {

// A run-long manager as the game's own derive them; it notes whether it ever reached its start.
class TestManager : public Singleton<TestManager> {
public:
  static void reflect(Reflect<TestManager>& r) {
    // Adds the settings shared by singletons, such as the dontDestroy flag that the scenes below
    // set; the derived type adds its own fields after it.
    reflectSingleton(r);
    r.field("label", &TestManager::label);
  }
  std::string label;
  bool startedOnce = false;
  // The label of the last manager that started, even once it is gone.
  static inline std::string lastStarted;
  void onStart() override {
    // Runs later than creation, so a copy that is removed in between leaves both of these values
    // untouched.
    startedOnce = true;
    lastStarted = label;
  }
};

// Asks for the manager while the scene it belongs to is still being created.
class EarlyAsker : public Component {
public:
  TestManager* got = nullptr;
  void onCreate() override { got = TestManager::Instance(); }
};

namespace {

class SingletonTest : public EngineTest {
protected:
  SingletonTest() {
    registerComponent<TestManager>();
    registerComponent<EarlyAsker>();
  }
  static std::string managerScene(const std::string& label, bool dontDestroy) {
    return R"({"objects": [{"name": "Manager", "components": [{"type": "TestManager", "label": ")" + label +
           R"(", "dontDestroy": )" + (dontDestroy ? "true" : "false") + "}]}]}";
  }
};

TEST_F(SingletonTest, LaterScenesCopyRemovesItselfAndTheSurvivorStays) {
  loadScene(managerScene("first", true));
  frames(1);
  TestManager* first = TestManager::Instance();
  EXPECT_EQ(first->label, "first");

  loadScene(managerScene("second", true));
  frames(1);
  // Compares addresses, not labels: the first object itself must still be there, not a new one
  // with the same settings.
  EXPECT_EQ(TestManager::Instance(), first);
  ASSERT_NE(engine().findAny("Manager"), nullptr);
  EXPECT_EQ(engine().findAny("Manager"), &first->gameObject());
  // The list must hold exactly one manager, which shows that the copy labelled "second" is gone
  // and not merely ignored by Instance().
  EXPECT_EQ(engine().findObjectsOfType<TestManager>(), std::vector<TestManager*>{first});
}

TEST_F(SingletonTest, WithoutTheFlagTheInstanceEndsWithItsScene) {
  loadScene(managerScene("placed", false));
  frames(1);
  EXPECT_EQ(TestManager::Instance()->label, "placed");
  loadScene(R"({"objects": []})");
  frames(1);
  EXPECT_EQ(engine().findAny("Manager"), nullptr);
  EXPECT_EQ(TestManager::Instance()->label, "");  // made anew, with default settings
}

TEST_F(SingletonTest, AskingInASceneWithoutOneMakesARootThatDoesNotSurvive) {
  loadScene(R"({"objects": [{"name": "Screen"}]})");
  TestManager* made = TestManager::Instance();
  EXPECT_EQ(made->gameObject().name(), "TestManager");
  EXPECT_EQ(made->gameObject().transform().parent(), nullptr);
  EXPECT_FALSE(made->dontDestroy);
  EXPECT_EQ(TestManager::Instance(), made);
  // The raw pointer cannot tell that its object has been destroyed, but a Ref then tests false, so
  // the check after the next load goes through this.
  Ref<GameObject> madeObject = &made->gameObject();

  loadScene(R"({"objects": [{"name": "Screen"}]})");
  frames(1);
  EXPECT_FALSE(madeObject);
  TestManager* again = TestManager::Instance();
  EXPECT_EQ(again->gameObject().name(), "TestManager");
  EXPECT_EQ(engine().find("TestManager"), &again->gameObject());
}

TEST_F(SingletonTest, FlaggedChildBecomesARootBeforeItIsKept) {
  loadScene(R"({"objects": [{"name": "Holder", "children": [
      {"name": "Manager", "components": [{"type": "TestManager", "dontDestroy": true}]}]}]})");
  // Looked up before any frame has run, so leaving the parent and moving to the surviving scene
  // must both happen while the scene loads.
  GameObject* manager = engine().findAny("Manager");
  EXPECT_EQ(manager->transform().parent(), nullptr);
  EXPECT_EQ(manager->scene(), kSurvivingScene);
  loadScene(R"({"objects": []})");
  frames(1);
  EXPECT_EQ(engine().findAny("Holder"), nullptr);
  EXPECT_EQ(engine().findAny("Manager"), manager);
}

TEST_F(SingletonTest, AskedForBeforeItsOwnCreationTheSceneObjectIsKept) {
  // The asker's creation step runs first and finds the manager by type on its active object.
  loadScene(R"({"objects": [{"name": "Manager", "components": [{"type": "EarlyAsker"},
      {"type": "TestManager", "label": "placed", "dontDestroy": true}]}]})");
  frames(1);
  // Components are created in the order listed, so EarlyAsker calls Instance() before TestManager
  // has had its own creation step.
  TestManager* got = engine().findAny("Manager")->getComponent<EarlyAsker>()->got;
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->label, "placed");
  EXPECT_EQ(TestManager::Instance(), got);
  // An object of this name would mean that Instance() had made a second manager instead of finding
  // the placed one.
  EXPECT_EQ(engine().findAny("TestManager"), nullptr);
  EXPECT_EQ(got->gameObject().scene(), kSurvivingScene);
  EXPECT_TRUE(got->startedOnce);
}

TEST_F(SingletonTest, CopyMadeMidFrameNeverReachesItsStart) {
  loadScene(managerScene("first", true));
  frames(1);
  GameObject* object = GameObject::create("Copy");
  Ref<TestManager> copy = object->addComponent<TestManager>();
  // The copy can still be written to here, as its removal waits for the frame. If it did start,
  // lastStarted would read "copy" and the check below would fail.
  copy->label = "copy";
  frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(TestManager::lastStarted, "first");
  EXPECT_EQ(TestManager::Instance()->label, "first");
}

}  // namespace
}  // namespace sl::testing
