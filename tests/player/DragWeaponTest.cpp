#include "player/DragWeapon.h"

#include <gtest/gtest.h>

#include "app/ObjectPicker.h"
#include "platform/input/InputService.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderRegistration.h"
#include "player/PlayerRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// A model with a collider straight ahead of the camera, the screen's centre on it, and one
// without a collider to its right.
class DragWeaponTest : public EngineTest {
protected:
  DragWeaponTest() {
    registerPhysicsComponents();
    registerRenderComponents();
    registerPlayerComponents();
    installObjectPicker(engine());
    loadScene(R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Model", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
          {"type": "DragWeapon"}]},
      {"name": "Bare", "position": [2, 0, 5], "components": [{"type": "DragWeapon"}]}]})");
    input().setScreenSize({1280, 720});
    frames(1);
  }
  InputService& input() { return engine().service<InputService>(); }
  GameObject& model(const char* name = "Model") { return *engine().find(name); }
  // Presses at `at`, then moves by `by` in one frame, and returns the model's turn about y.
  float dragBy(glm::vec2 at, glm::vec2 by, const char* name = "Model") {
    const float before = model(name).transform().localEulerAngles().y;
    input().setPointer(at);
    input().setMouseButton(0, true);
    frames(1);
    input().setPointer(at + by);
    frames(1);
    return math::deltaAngle(before, model(name).transform().localEulerAngles().y);
  }
  static constexpr glm::vec2 kCentre{640.f, 360.f};
};

TEST_F(DragWeaponTest, TheTurnIsMinusTheSumOfBothPointerMovesTimesPointFour) {
  struct Case {
    glm::vec2 by;  // pixels, y up
    float turn;
  };
  for (Case c :
       {Case{{10, -5}, -2.f}, Case{{10, -10}, 0.f}, Case{{10, 10}, -8.f}, Case{{-10, 0}, 4.f}, Case{{0, -25}, 10.f}}) {
    EXPECT_NEAR(dragBy(kCentre, c.by), c.turn, 1e-3f) << c.by.x << ", " << c.by.y;
    input().setMouseButton(0, false);
    frames(1);
  }
  EXPECT_NEAR(model().transform().localEulerAngles().x, 0.f, 1e-3f);
  EXPECT_NEAR(model().transform().localEulerAngles().z, 0.f, 1e-3f);
}

TEST_F(DragWeaponTest, ReleasingThePointerEndsTheDrag) {
  dragBy(kCentre, {10, 0});
  input().setMouseButton(0, false);
  frames(1);
  EXPECT_FALSE(model().getComponent<DragWeapon>()->isRotating);
  const glm::quat held = model().transform().rotation();
  input().setPointer(kCentre + glm::vec2(50, 0));
  frames(2);
  EXPECT_EQ(model().transform().rotation(), held);
}

TEST_F(DragWeaponTest, APressBesideTheColliderOrOnAnObjectWithoutOneTurnsNothing) {
  EXPECT_EQ(dragBy({100.f, 100.f}, {30, 0}), 0.f);
  input().setMouseButton(0, false);
  frames(1);
  // Where "Bare" stands on screen (2 units right at 5 ahead, 60 degrees high): nothing to hit.
  EXPECT_EQ(dragBy({889.f, 360.f}, {30, 0}, "Bare"), 0.f);
  EXPECT_FALSE(engine().find("Bare")->getComponent<DragWeapon>()->isRotating);
}

}  // namespace
}  // namespace sl::testing
