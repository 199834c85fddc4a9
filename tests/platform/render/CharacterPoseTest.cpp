#include "platform/render/CharacterPose.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sl {
namespace {

// A joint's turn as degrees about y, then x, then z: what every joint angle of a pose means.
glm::quat composed(float x, float y = 0.f, float z = 0.f) {
  return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// Poses are made once per soldier per frame, so their joints skip work; the result must still
// be the composed turn to the last bit (a sign of zero included), or replays and the campaign
// report would drift.
TEST(CharacterPoseTest, JointsAreTheComposedTurnsBitForBit) {
  struct Case {
    const char* what;
    PoseState state;
    float time;
    CharacterPose::Joint joint;
    glm::quat expected;
  };
  const Case cases[] = {
      {"about x alone, held", PoseState::Run, 0.3f, CharacterPose::Hips, composed(8.f)},
      {"about x alone, at a negative zero", PoseState::Dead, 0.f, CharacterPose::Hips, composed(-0.f)},
      {"about x alone, in the walk cycle", PoseState::Walk, 0.f, CharacterPose::KneeL, composed(45.f)},
      {"about two axes, held", PoseState::Attack, 0.5f, CharacterPose::ElbowR, composed(-70.f, -30.f)},
      {"about three axes, carried in every state", PoseState::Idle, 0.7f, CharacterPose::ShoulderR,
       composed(-35, 0, 12)},
      {"the rifle carried", PoseState::Walk, 0.2f, CharacterPose::Rifle, composed(-12, -88)},
      {"about x alone, crouched all the way", PoseState::Crouch, 1.f, CharacterPose::KneeL, composed(120.f)},
  };
  for (const Case& c : cases) {
    const glm::quat got = CharacterPose::evaluate(c.state, c.time).rotations[c.joint];
    EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0)
        << c.what << ": " << got.w << " " << got.x << " " << got.y << " " << got.z;
  }
}

}  // namespace
}  // namespace sl
