#include "player/CaptionBoard.h"

#include <gtest/gtest.h>

namespace sl::testing {
namespace {

// A view at the origin facing +z (x is to the right), or turned to face +x.
TEST(CaptionBoardTest, TheArrowPointsTowardTheSourceFromWhereTheViewFaces) {
  const glm::vec3 eye(0.f), north(0.f, 0.f, 1.f), east(1.f, 0.f, 0.f);
  const struct {
    glm::vec3 forward, source;
    const char* shown;
  } cases[] = {
      {north, {0.f, 5.f, 20.f}, "^ Gunfire"},     // ahead, above the eye
      {north, {-20.f, 0.f, 0.f}, "< Gunfire"},    // left
      {north, {20.f, 0.f, 1.f}, "Gunfire >"},     // right
      {north, {0.f, 0.f, -20.f}, "v Gunfire"},    // behind
      {north, {-20.f, 0.f, -20.f}, "< Gunfire"},  // behind on the left, 135 degrees
      {east, {0.f, 0.f, 20.f}, "< Gunfire"},      // the view's turn decides, not the world
      {east, {0.f, 0.f, -20.f}, "Gunfire >"},
      // Just inside 30 degrees counts as ahead (or behind); just beyond goes to the side.
      {north, {10.f, 0.f, 17.33f}, "^ Gunfire"},
      {north, {10.1f, 0.f, 17.32f}, "Gunfire >"},
      {north, {-10.f, 0.f, -17.33f}, "v Gunfire"},
      {north, {-10.1f, 0.f, -17.32f}, "< Gunfire"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(CaptionBoard::pointed("Gunfire", eye, c.forward, c.source), c.shown) << c.source.x << ", " << c.source.z;
  }
}

}  // namespace
}  // namespace sl::testing
