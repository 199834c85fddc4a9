#include "showcase/JointAttachment.h"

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
       "components": [{"type": "JointAttachment", "character": "soldier", "joint": ")" + joint + R"("}]}]}]})");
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

}  // namespace
}  // namespace sl::testing
