#include "showcase/JointAttachment.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/CharacterModel.h"
#include "platform/render/RenderRegistration.h"
#include "showcase/ShowcaseRegistration.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

class JointAttachmentTest : public EngineTest {
protected:
  JointAttachmentTest() {
    registerRenderComponents();
    registerShowcase();
  }
  void loadHeld(const std::string& joint) {
    loadScene(R"({"objects": [{"name": "Bench", "children": [
      {"id": "soldier", "name": "Soldier", "components": [{"type": "CharacterModel", "state": "attack"}]},
      {"name": "Sword", "position": [0, -0.28, 0.3], "rotation": [90, 0, 0],
       "components": [{"type": "JointAttachment", "character": "soldier", "joint": ")" +
              joint + R"("}]}]}]})");
    frames(1);
  }
  Transform& sword() { return engine().find("Sword")->transform(); }
};

TEST_F(JointAttachmentTest, TheModelMovesOntoTheJointKeepingItsOffsetAndFollowsThePose) {
  loadHeld("Elbow R");
  const Transform& elbow = *engine().find("Soldier")->transform().findDescendant("Elbow R");
  EXPECT_EQ(sword().parent(), &elbow);
  EXPECT_NEAR(glm::distance(sword().localPosition(), glm::vec3(0, -0.28f, 0.3f)), 0.f, 1e-5f);
  const glm::vec3 before = sword().position();
  engine().find("Soldier")->getComponent<CharacterModel>()->setPose(PoseState::Idle, 0.f);
  frames(1);
  EXPECT_GT(glm::distance(sword().position(), before), 0.05f) << "the attack and idle arms differ";
}

TEST_F(JointAttachmentTest, AnUnknownJointLeavesTheModelWhereItIsAndSaysSo) {
  loadHeld("Wrist R");
  EXPECT_EQ(&sword().parent()->gameObject(), engine().find("Bench"));
  EXPECT_TRUE(log().contains("JointAttachment on \"Sword\": no joint \"Wrist R\" on its character"));
}

// The bench's broadsword in the attack pose, held as the bench holds it: its blade crosses the
// face unless it is kept clear, and kept clear it turns only as far as the clearance needs.
TEST_F(JointAttachmentTest, AHeldBladeKeptClearOfTheHeadTurnsAwayFromTheFaceJustEnough) {
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept clear" : "as posed");
    loadScene(std::string(R"({"objects": [{"name": "Bench", "children": [
      {"id": "soldier", "name": "Soldier", "components": [{"type": "CharacterModel", "state": "attack"}]},
      {"name": "Sword", "position": [0, -0.28, 0.3], "rotation": [90, 0, 0], "scale": [0.05, 0.82, 0.13],
       "components": [{"type": "JointAttachment", "character": "soldier", "joint": "Elbow R", "clearOfHead": )") +
              (kept ? "true" : "false") + R"(}]}]}]})");
    // The nearest the blade's whole length comes to the head's centre through the swing.
    float nearest = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
      frames(1);
      const glm::vec3 head = engine().find("Soldier")->transform().findDescendant("Head")->position();
      const glm::vec3 centre = sword().position();
      const glm::vec3 half = sword().up() * 0.41f;
      for (int i = 0; i <= 40; ++i)
        nearest = std::min(nearest, glm::distance(centre - half + half * (float(i) / 20.f), head));
    }
    // The helmet reaches about 0.14 from the head's centre and the blade is 0.13 wide.
    if (kept) EXPECT_NEAR(nearest, 0.3f, 0.01f);
    else EXPECT_LT(nearest, 0.21f) << "the fixture shows the fault";
  }
}

}  // namespace
}  // namespace sl::testing
