#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Notes its label on every per-frame step; the order is the type's.
class Stepper : public Component {
public:
  std::string label;
  void onUpdate() override { journal().push_back(label); }
  void onLateUpdate() override { journal().push_back(label + "-late"); }
};
struct InputStepper : Stepper {
  static constexpr int executionOrder = ExecutionOrder::input;
};
struct LookStepper : Stepper {
  static constexpr int executionOrder = ExecutionOrder::look;
};
struct BodyStepper : Stepper {
  static constexpr int executionOrder = ExecutionOrder::bodyMovement;
};
struct WeaponStepper : Stepper {
  static constexpr int executionOrder = ExecutionOrder::weapon;
};
struct PlainStepper : Stepper {};
struct CameraStepper : Stepper {
  static constexpr int executionOrder = ExecutionOrder::camera;
};

using Maker = std::function<void(const std::string& label)>;

template <class T>
Maker maker() {
  return [](const std::string& label) { GameObject::create(label)->addComponent<T>()->label = label; };
}

class ExecutionOrderTest : public EngineTest {
protected:
  ExecutionOrderTest() { journal().clear(); }
};

TEST_F(ExecutionOrderTest, DeclaredOrderWinsOverCreationOrderAndEqualOrdersKeepCreationOrder) {
  // Named by what each is; "plain" types declare nothing and run as the normal ones.
  const std::vector<std::pair<std::string, Maker>> kinds = {
      {"input", maker<InputStepper>()},   {"look", maker<LookStepper>()},    {"body", maker<BodyStepper>()},
      {"weapon", maker<WeaponStepper>()}, {"plain1", maker<PlainStepper>()}, {"plain2", maker<PlainStepper>()},
      {"camera", maker<CameraStepper>()}};
  const std::vector<std::vector<int>> creationOrders = {
      {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {4, 6, 2, 0, 5, 3, 1}, {5, 3, 1, 6, 4, 0, 2}};
  for (const std::vector<int>& order : creationOrders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    loadScene(R"({"objects": []})");
    for (int index : order) kinds[size_t(index)].second(kinds[size_t(index)].first);
    // The two plain ones run in the order they were made in.
    bool firstPlainFirst = std::find(order.begin(), order.end(), 4) < std::find(order.begin(), order.end(), 5);
    std::string earlierPlain = firstPlainFirst ? "plain1" : "plain2";
    std::string laterPlain = firstPlainFirst ? "plain2" : "plain1";
    frames(1);  // the starts
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"input", "look", "body", "weapon", earlierPlain, laterPlain,
                                                   "camera", "input-late", "look-late", "body-late", "weapon-late",
                                                   earlierPlain + "-late", laterPlain + "-late", "camera-late"}));
    journal().clear();
  }
}

TEST_F(ExecutionOrderTest, ComponentAddedLaterTakesItsPlaceByOrder) {
  maker<CameraStepper>()("camera");
  maker<PlainStepper>()("plain");
  frames(1);
  GameObject* later = GameObject::create("later");
  later->addComponent<LookStepper>()->label = "look";
  later->addComponent<PlainStepper>()->label = "plain-later";
  journal().clear();
  frames(1);  // the new ones start this frame and step with the rest
  EXPECT_EQ(journal(), (std::vector<std::string>{"look", "plain", "plain-later", "camera", "look-late", "plain-late",
                                                 "plain-later-late", "camera-late"}));
}

// Only a late step, of its own or its base's: each is walked in the step it has.
class LateOnly : public Component {
public:
  std::string label;
  void onLateUpdate() override { journal().push_back(label + "-late"); }
};
struct LateOnlyCamera : LateOnly {
  static constexpr int executionOrder = ExecutionOrder::camera;
};
class Still : public Component {};

TEST_F(ExecutionOrderTest, TypesWithOnlyALateStepOrNoneTakeTheirPlaces) {
  GameObject::create("still")->addComponent<Still>();
  GameObject::create("camera")->addComponent<LateOnlyCamera>()->label = "camera";
  maker<PlainStepper>()("plain");
  GameObject::create("late")->addComponent<LateOnly>()->label = "late";
  frames(1);
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"plain", "plain-late", "late-late", "camera-late"}));
}

// Notes its phase at each point of the frame.
template <ServicePhase P>
class PhaseRecorder : public EngineService {
public:
  static constexpr ServicePhase phase = P;
  explicit PhaseRecorder(Engine&) {}
  void beforeUpdate(Engine&) override { note("before"); }
  void afterUpdate(Engine&) override { note("after"); }
  void afterLateUpdate(Engine&) override { note("late"); }

private:
  static void note(const char* point) { journal().push_back(std::string(point) + std::to_string(int(P))); }
};

template <ServicePhase P>
void use(Engine& engine) {
  engine.service<PhaseRecorder<P>>();
}

// One frame of a fresh engine whose services were first used in the given order (as scenes
// using them in different orders would), with one plain component stepping.
std::vector<std::string> frameWithServicesMadeIn(const std::vector<void (*)(Engine&)>& uses) {
  Engine engine;
  for (auto use : uses) use(engine);
  maker<PlainStepper>()("component");
  engine.step(1.0 / 60.0);
  journal().clear();
  engine.step(1.0 / 60.0);
  return journal();
}

TEST(ServicePhaseTest, ServicesRunInTheirPhasesOrderWhateverWasUsedFirst) {
  const auto input = use<ServicePhase::Input>;
  const auto physics = use<ServicePhase::Physics>;
  const auto animation = use<ServicePhase::Animation>;
  const auto audio = use<ServicePhase::Audio>;
  // The journal names each service by its phase's number.
  std::vector<std::string> expected;
  const ServicePhase phases[] = {ServicePhase::Input, ServicePhase::Physics, ServicePhase::Animation,
                                 ServicePhase::Audio};
  for (const char* point : {"before", "component", "after", "component-late", "late"}) {
    if (point[0] == 'c') {
      expected.push_back(point);
      continue;
    }
    for (ServicePhase phase : phases) expected.push_back(point + std::to_string(int(phase)));
  }
  for (const auto& uses : std::vector<std::vector<void (*)(Engine&)>>{{input, physics, animation, audio},
                                                                      {audio, animation, physics, input},
                                                                      {animation, input, audio, physics}}) {
    EXPECT_EQ(frameWithServicesMadeIn(uses), expected);
  }
}

}  // namespace
}  // namespace sl::testing
