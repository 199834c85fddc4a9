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
      {"input", maker<InputStepper>()},   {"look", maker<LookStepper>()},   {"body", maker<BodyStepper>()},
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
                                                   "camera", "input-late", "look-late", "body-late",
                                                   "weapon-late", earlierPlain + "-late", laterPlain + "-late",
                                                   "camera-late"}));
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

// Notes its name when its phase runs.
template <ServicePhase P>
class PhaseRecorder : public EngineService {
public:
  static constexpr ServicePhase phase = P;
  explicit PhaseRecorder(Engine&) {}
  void runPhase(Engine&) override { journal().push_back("service" + std::to_string(int(P))); }
};

using InputRecorder = PhaseRecorder<ServicePhase::Input>;
using PointerRecorder = PhaseRecorder<ServicePhase::Pointer>;
using UiKeysRecorder = PhaseRecorder<ServicePhase::UiKeys>;
using PhysicsRecorder = PhaseRecorder<ServicePhase::Physics>;
using NavigationRecorder = PhaseRecorder<ServicePhase::Navigation>;
using AnimationRecorder = PhaseRecorder<ServicePhase::Animation>;
using AudioRecorder = PhaseRecorder<ServicePhase::Audio>;
using RenderRecorder = PhaseRecorder<ServicePhase::Render>;

// One frame of a fresh engine whose services were first used in the given order (as scenes
// using them in different orders would), with one plain component stepping.
std::vector<std::string> frameWithServicesMadeIn(const std::vector<std::function<void(Engine&)>>& uses) {
  Engine engine;
  for (const auto& use : uses) use(engine);
  maker<PlainStepper>()("component");
  engine.step(1.0 / 60.0);
  journal().clear();
  engine.step(1.0 / 60.0);
  return journal();
}

TEST(ServicePhaseTest, ServicesRunInFixedPhasesWhateverWasUsedFirst) {
  const std::vector<std::function<void(Engine&)>> uses = {
      [](Engine& e) { e.service<InputRecorder>(); },      [](Engine& e) { e.service<PointerRecorder>(); },
      [](Engine& e) { e.service<UiKeysRecorder>(); },     [](Engine& e) { e.service<PhysicsRecorder>(); },
      [](Engine& e) { e.service<NavigationRecorder>(); }, [](Engine& e) { e.service<AnimationRecorder>(); },
      [](Engine& e) { e.service<AudioRecorder>(); },      [](Engine& e) { e.service<RenderRecorder>(); }};
  const std::vector<std::string> expected = {"service0", "service1", "service2", "component",      "service3",
                                             "service4", "service5", "component-late", "service6", "service7"};
  std::vector<std::function<void(Engine&)>> forward = uses;
  std::vector<std::function<void(Engine&)>> backward(uses.rbegin(), uses.rend());
  std::vector<std::function<void(Engine&)>> mixed = {uses[4], uses[3], uses[7], uses[0], uses[5], uses[2], uses[6], uses[1]};
  EXPECT_EQ(frameWithServicesMadeIn(forward), expected);
  EXPECT_EQ(frameWithServicesMadeIn(backward), expected);
  EXPECT_EQ(frameWithServicesMadeIn(mixed), expected);
}

}  // namespace
}  // namespace sl::testing
