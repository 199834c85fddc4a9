/*
 * Tests the Animator and ClipPlayer components inside a running engine: scenes given as JSON name
 * their controller or clip set, and seconds() steps frames so that the components advance. The
 * fixture registers the component types first, because loadScene() looks them up by the "type"
 * text. Results are read back from the components found by object name.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "testing/EngineFixture.h"

namespace sl::testing {
namespace {

// Stands in for the weapon script: the reload clip's event calls its operation.
class MagazineProbe : public Component {
public:
  // The operation is registered under the same text that the reload clip's event carries; that
  // name is the only link between the two.
  static void reflect(Reflect<MagazineProbe>& r) { r.op("LoadMag", &MagazineProbe::LoadMag); }
  void LoadMag() { ++loads; }
  int loads = 0;
};

class AnimatorComponentTest : public EngineTest {
protected:
  AnimatorComponentTest() {
    registerAnimComponents();
    registerComponent<MagazineProbe>();
  }
  // Expects the object to exist. A misspelt name is not caught here and would be dereferenced.
  Animator* animatorOn(const char* name) { return engine().findAny(name)->getComponent<Animator>(); }
};

TEST_F(AnimatorComponentTest, SceneFileNamesTheControllerAndFramesAdvanceItByScaledTime) {
  loadScene(R"({"objects": [{"name": "Soldier", "components": [{"type": "Animator", "controller": "Soldier"}]}]})");
  Animator* animator = animatorOn("Soldier");
  animator->setInteger("AnimState", 2);
  seconds(1.0);
  EXPECT_EQ(animator->currentStateName(), "run");

  Time::setTimeScale(0.f);
  float frozenAt = animator->normalizedTime();
  seconds(1.0);
  // Exact float equality is intended: at time scale 0 each frame adds nothing, so the value must
  // not drift at all.
  EXPECT_EQ(animator->normalizedTime(), frozenAt);
}

TEST_F(AnimatorComponentTest, MissingControllerStopsTheLoadNamingBothFiles) {
  try {
    loadScene(R"({"objects": [{"components": [{"type": "Animator", "controller": "Nope"}]}]})");
    FAIL() << "loaded";
  } catch (const ContentError& error) {
    // The message chains two locations: the field in the scene that named the controller, then the
    // controller file that could not be found.
    EXPECT_STREQ(error.what(),
                 "(scene Test): /objects/0/components/0/controller: animation controller \"Nope\": "
                 "content/animators/Nope.json: /: no such file");
  }
}

TEST_F(AnimatorComponentTest, StateEventCallsTheOperationOnTheNearestObjectThatHasIt) {
  // The Animator sits on the child and the operation on its parent, so the event must search
  // upwards from "Model" to reach "Rifle".
  loadScene(R"({"objects": [{"name": "Rifle", "components": [{"type": "MagazineProbe"}],
                 "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "Weapon"}]}]}]})");
  Animator* animator = animatorOn("Model");
  animator->setBool("reloading", true);
  animator->play("Reload");
  seconds(2.5);  // one 2 s reload holding at its end, its LoadMag event at 0.85
  EXPECT_EQ(engine().findAny("Rifle")->getComponent<MagazineProbe>()->loads, 1);
}

TEST_F(AnimatorComponentTest, ClipPlayerPlaysItsFirstClipAndCrossFadesByName) {
  loadScene(R"({"objects": [{"name": "Hero", "components": [{"type": "ClipPlayer", "clips": "TestBench"}]}]})");
  ClipPlayer* player = engine().findAny("Hero")->getComponent<ClipPlayer>();
  EXPECT_EQ(player->clipCount(), 18);
  EXPECT_EQ(player->currentClip(), "1H_Idle");

  player->crossFade(player->clipName(4));
  // Long enough for the fade to end, after which the old clip must no longer count as playing.
  seconds(0.5);
  EXPECT_EQ(player->currentClip(), "Bow_Idle");
  EXPECT_FALSE(player->isPlaying("1H_Idle"));
}

}  // namespace
}  // namespace sl::testing
