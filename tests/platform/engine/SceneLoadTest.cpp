/*
 * Loads scenes through a running engine and checks what stands in the world after each stepped
 * frame. The fixture writes the scene files into a content folder, and the tests request a load
 * and then step frames(n), because a requested switch takes effect during a step and not inside
 * the call. Components of a replaced scene are gone when the checks run, so evidence leaves them
 * through static state: SceneSwitcher's flag and Probe's journal. The last test leaves loading
 * aside and calls a component's bound operations through its type information.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Probe.h"
#include "testing/ContentFolder.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Loads the named scene as a component's step would, then records what ran after the call.
class SceneSwitcher : public Component {
public:
  static void reflect(Reflect<SceneSwitcher>& r) { r.field("next", &SceneSwitcher::next); }
  std::string next;
  // Static because the test reads it after the load has removed the object that set it.
  static inline bool ranAfterLoad = false;
  void onUpdate() override {
    if (next.empty()) return;
    Engine::current().scenes().load(next);
    // Cleared so that a further update of this component would not request the load again.
    next.clear();
    // "Here" belongs to the scene being replaced. Finding it straight after load() shows that the
    // call only queued the switch and the rest of this update still ran in the old scene.
    ranAfterLoad = GameObject::find("Here") != nullptr;
  }
};

class SceneLoadTest : public EngineTest {
protected:
  SceneLoadTest() {
    registerComponent<Probe>();
    registerComponent<SceneSwitcher>();
    content_.write("scenes/Second.json",
                   R"({"objects": [{"name": "There", "components": [{"type": "Probe", "label": "there"}]}]})");
    content_.write("templates/Good.json", R"({"name": "Good"})");
    // The journal is reached statically and outlives a test, so entries left by an earlier one
    // would break the exact comparisons below.
    Probe::journal().clear();
  }
  ContentFolder content_;
};

TEST_F(SceneLoadTest, OrdinaryLoadReplacesTheSceneAtTheEndOfTheFrame) {
  loadScene(R"({"objects": [{"name": "Here", "components": [{"type": "SceneSwitcher", "next": "Second"}]}]})");
  frames(1);
  EXPECT_TRUE(SceneSwitcher::ranAfterLoad);
  EXPECT_EQ(engine().findAny("Here"), nullptr);
  EXPECT_NE(engine().findAny("There"), nullptr);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Second");
  // The scene arrived at the end of the step, so none of that frame's time counts towards it.
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.f);
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  loadScene(R"({"objects": [{"name": "Here"}]})");
  auto load = engine().scenes().loadAsync("Second");
  // Must come before the first step, which would otherwise both prepare and activate the scene.
  load->setAllowActivation(false);
  // Each step waits for the loading thread's work before it starts, so one step sees it prepared.
  frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  frames(5);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(engine().findAny("Here"), nullptr);
  EXPECT_TRUE(Probe::journal().empty());  // nothing of the new scene has run yet
  load->setAllowActivation(true);
  frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(engine().findAny("Here"), nullptr);
  // The comparison is exact: the activating step journals creation, then enabling, and nothing
  // further.
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"there:create", "there:enable"}));
}

TEST_F(SceneLoadTest, ABackgroundLoadLandsOnTheSameStepHoweverLongItsThreadTakes) {
  // Static, so the hook's lambda can read it without a capture and it stays valid for as long as
  // the hook is registered. Atomic, because the hook reads it on the loading thread.
  static std::atomic<int> delayMs{0};
  SceneManager::addHook({"test-delayed-prepare",
                         [](StagedScene& scene) {
                           // The "Here" scene is not slowed, so the delay falls on the background
                           // load alone.
                           if (scene.name == "Second")
                             std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
                         },
                         nullptr, nullptr});
  std::vector<std::uint64_t> landedOn;
  for (int delay : {0, 40}) {
    delayMs = delay;
    loadScene(R"({"objects": [{"name": "Here"}]})");
    frames(3);
    auto load = engine().scenes().loadAsync("Second");
    EXPECT_FLOAT_EQ(load->progress(), 0.f) << "the step that started it sees none of the thread's work";
    // Frames are counted from here. The limit of 100 turns a load that never finishes into a
    // failed comparison instead of an endless loop.
    std::uint64_t start = Time::frameCount();
    while (!load->isDone() && Time::frameCount() < start + 100) frames(1);
    landedOn.push_back(Time::frameCount() - start);
  }
  // One step for 0 ms and one for 40 ms: the step waits for the thread, so a slow thread costs
  // real time but no extra frames.
  EXPECT_EQ(landedOn, (std::vector<std::uint64_t>{1, 1}));
}

struct BrokenCase {
  const char* what;
  const char* scene;
  // The expected start of the log line, without the "scene load failed: " that the test puts in
  // front.
  const char* message;
};

TEST_F(SceneLoadTest, BrokenSceneFilesStopTheLoadWithOneMessageAndKeepTheRunningScene) {
  // The path after the file name leads to the faulty value, with indexes from zero. In "wrong
  // type" the 5 sits in the second object's first component, hence /objects/1/components/0/label.
  const BrokenCase cases[] = {
      {"malformed", R"({"objects": [ {"name": )", "content/scenes/Broken.json: /: malformed JSON"},
      {"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "content/scenes/Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""},
      {"unknown field", R"({"objects": [{"components": [{"type": "Probe", "colour": 1}]}]})",
       "content/scenes/Broken.json: /objects/0/components/0/colour: unknown field (known: label, target)"},
      {"wrong type", R"({"objects": [{}, {"components": [{"type": "Probe", "label": 5}]}]})",
       "content/scenes/Broken.json: /objects/1/components/0/label: expected a string, got 5"},
      {"missing reference", R"({"objects": [{"children": [{"components": [{"type": "Probe", "target": "ghost"}]}]}]})",
       "content/scenes/Broken.json: /objects/0/children/0/components/0/target: no object with id \"ghost\" in this "
       "file"},
      {"missing template", R"({"objects": [{"template": "Missing"}]})",
       "content/scenes/Broken.json: /objects/0/template: template \"Missing\": content/templates/Missing.json: /: no "
       "such file"},
      {"wrong vector", R"({"objects": [{"position": [1, 2]}]})",
       "content/scenes/Broken.json: /objects/0/position: expected an array of 3 numbers, got [1,2]"},
  };
  // Loaded once, before the loop, so "Here" has to survive all the failed loads in a row.
  loadScene(R"({"objects": [{"name": "Here"}]})");
  for (const BrokenCase& c : cases) {
    content_.write("scenes/Broken.json", c.scene);
    log().clear();
    engine().scenes().load("Broken");
    frames(1);
    auto lines = log().lines();
    // An assertion that ends the test, because the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << c.what;
    // rfind from position 0 can match only at the start, so the log line may carry more detail
    // after the expected text.
    EXPECT_EQ(lines[0].text.rfind(std::string("scene load failed: ") + c.message, 0), 0u)
        << c.what << ": " << lines[0].text;
    EXPECT_NE(engine().findAny("Here"), nullptr) << c.what;
  }
}

TEST_F(SceneLoadTest, BoundOperationsAreCallableByNameWithTheirArgument) {
  loadScene(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
  Probe* probe = engine().findAny("P")->getComponent<Probe>();
  const TypeInfo& info = *probe->type().info;
  // The operation takes a type-erased object, hence self(), and an argument already converted: the
  // string "4" becomes the integer that ends up in added.
  info.op("Add")->call(probe->type().self(probe), *convertArg(ArgKind::Int, std::string("4")));
  info.op("Ping")->call(probe->type().self(probe), OpArg{});
  EXPECT_EQ(probe->added, 4);
  EXPECT_EQ(probe->pings, 1);
  // Text that is no number gives an empty result, which has to be tested before it is dereferenced
  // as above.
  EXPECT_FALSE(convertArg(ArgKind::Int, std::string("four")));
  EXPECT_EQ(info.field("label")->write(probe), Json("probe"));
}

}  // namespace
}  // namespace sl::testing
