/*
 * Checks the path from a screen point to the object under it. screenPointToRay turns a pixel into
 * a ray using the camera's position, field of view and viewport, and the installed picker uses the
 * main camera to find the collider a press lands on. The result is read from the input service
 * after a frame has handled the press.
 */
#include <gtest/gtest.h>

#include "app/ObjectPicker.h"
#include "platform/input/InputService.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

TEST(ScreenPointToRay, CentreLooksAlongTheCameraAndCornersSpreadByTheFieldOfView) {
  CameraView view;
  view.fieldOfView = 90.f;
  view.position = {1.f, 2.f, 3.f};
  std::optional<ScreenRay> centre = screenPointToRay(view, glm::vec2(kScreen) / 2.f, kScreen);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->direction.z, 1.f, 1e-5f);
  // The ray starts on the near plane, not at the camera, so its length is the far distance less
  // the near one.
  EXPECT_NEAR(centre->origin.z, 3.f + view.nearClip, 1e-4f);
  EXPECT_NEAR(centre->length, view.farClip - view.nearClip, 1.f);  // float depth precision at the far plane

  // The top edge of a 90 degree view is 45 degrees up; y grows upwards on screen.
  std::optional<ScreenRay> top = screenPointToRay(view, {640.f, 720.f}, kScreen);
  ASSERT_TRUE(top);
  // At 45 degrees the ray rises as fast as it goes forward, so y equals z.
  EXPECT_NEAR(top->direction.y, top->direction.z, 1e-4f);
  EXPECT_GT(top->direction.y, 0.f);

  // The viewport is in fractions of the screen: it covers x from 640 to 1280, so 100 lies outside
  // it and 1000 inside.
  view.viewport = {0.5f, 0.f, 0.5f, 1.f};  // the right half only
  EXPECT_FALSE(screenPointToRay(view, {100.f, 360.f}, kScreen));
  EXPECT_TRUE(screenPointToRay(view, {1000.f, 360.f}, kScreen));
}

class ObjectPickerTest : public EngineTest {
protected:
  ObjectPickerTest() {
    // The component types must be registered before loadScene meets their names.
    registerPhysicsComponents();
    registerRenderComponents();
    installObjectPicker(engine());
    loadScene(R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Crate", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Poster", "position": [0, 0, 5], "components": []}
    ]})");
  }

  GameObject* pressAt(glm::vec2 point) {
    InputService& input = engine().service<InputService>();
    input.setScreenSize(kScreen);
    input.setPointer(point);
    input.setMouseButton(0, true);
    frames(1);
    // Read before the button is released; the release then gets its own frame, so the next call
    // counts as a new press.
    GameObject* picked = input.pointerPressedOn();
    input.setMouseButton(0, false);
    frames(1);
    return picked;
  }
};

TEST_F(ObjectPickerTest, APressLandsOnTheColliderUnderThePointerAndNothingElse) {
  // The poster stands at the same place but has no collider, so only the crate can be picked.
  EXPECT_EQ(pressAt(glm::vec2(kScreen) / 2.f), engine().findAny("Crate"));
  EXPECT_EQ(pressAt({10.f, 10.f}), nullptr);  // beside the crate: only sky
}

TEST_F(ObjectPickerTest, WithoutAMainCameraNothingIsPicked) {
  // The camera is still there, but without its tag it is not the main camera.
  engine().findAny("Eye")->setTag("Untagged");
  EXPECT_EQ(pressAt(glm::vec2(kScreen) / 2.f), nullptr);
}

}  // namespace
}  // namespace sl::testing
